#include "orbit/util/IsNil.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace orbit {
namespace {

// A stand-in widget handle: absent when empty, destroyed when the host says so.
struct TestObject {
  bool destroyed = false;
};

class TestHandle {
 public:
  TestHandle() = default;
  explicit TestHandle(std::shared_ptr<TestObject> object) : object_(std::move(object)) {}
  explicit operator bool() const { return object_ != nullptr; }
  bool IsDestroyed() const { return object_->destroyed; }

 private:
  std::shared_ptr<TestObject> object_;
};

// A handle whose destroyed-object test is a free function beside it.
struct FreeHandle {
  const TestObject* object = nullptr;
  explicit operator bool() const { return object != nullptr; }
};
bool IsDestroyed(const FreeHandle& h) {
  return h.object->destroyed;
}

// A raw pointer to an object that answers the test itself.
struct SelfTestingObject {
  bool destroyed = false;
  bool IsDestroyed() const { return destroyed; }
};

TEST(IsNil, AbsentOrDestroyedIsNil) {
  auto object = std::make_shared<TestObject>();
  TestHandle live(object);
  EXPECT_TRUE(IsNil(TestHandle{}));
  EXPECT_FALSE(IsNil(live));
  EXPECT_TRUE(IsValid(live));
  object->destroyed = true;
  EXPECT_TRUE(IsNil(live));
  EXPECT_FALSE(IsValid(live));

  TestObject plain;
  EXPECT_FALSE(IsNil(FreeHandle{&plain}));
  EXPECT_TRUE(IsNil(FreeHandle{}));
  plain.destroyed = true;
  EXPECT_TRUE(IsNil(FreeHandle{&plain}));

  SelfTestingObject self;
  SelfTestingObject* none = nullptr;
  EXPECT_TRUE(IsNil(none));
  EXPECT_FALSE(IsNil(&self));
  self.destroyed = true;
  EXPECT_TRUE(IsNil(&self));
}

}  // namespace
}  // namespace orbit
