#pragma once

// Field lists: the members of a plain aggregate, named once in declaration order, for whatever
// walks records generically (the wire codec, the design tables, printers, equality). After the
// aggregate, ORBIT_FIELDS names its members:
//
//   struct stItemInfo { uint32_t m_uiItemId = 0; ... };
//   ORBIT_FIELDS(stItemInfo, m_uiItemId, m_uiCount, m_nGrid, m_uiLevel)
//
// A list that leaves out a member does not compile: the macro checks the count of names
// against the number of members the aggregate takes in braces.

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "orbit/reflect/ForEach.hpp"

namespace orbit {

template <class C, class M>
struct Field {
  using Owner = C;
  using Type = M;
  std::string_view name;
  M C::*member;
  size_t offset;  // of the member in C, for code that copies runs of adjoining members
};

// Specialised for every definition by ORBIT_FIELDS.
template <class T>
struct FieldList;

template <class T>
concept Record = requires {
  FieldList<T>::kName;
};

template <class T>
using FieldsOf = std::remove_cvref_t<decltype(FieldList<T>::kFields)>;

template <class T>
inline constexpr size_t kFieldCount = std::tuple_size_v<FieldsOf<T>>;

template <class T, size_t I>
using FieldTypeAt = typename std::tuple_element_t<I, FieldsOf<T>>::Type;

// Calls f(field) for every field of T in order.
template <class T, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, FieldList<T>::kFields);
}

// Field by field; a list compares its elements with their own ==.
template <class T>
bool FieldsEqual(const T& a, const T& b) {
  return std::apply([&](const auto&... f) { return ((a.*(f.member) == b.*(f.member)) && ...); },
                    FieldList<T>::kFields);
}

namespace reflect {

// Converts to any member type, so T{AnyMember{}, ...} compiles exactly up to T's member count.
struct AnyMember {
  template <class U>
  operator U() const;
};

// The number of members aggregate T has: the most initialisers T{...} takes.
template <class T, class... Given>
constexpr size_t MemberCount() {
  if constexpr (requires { T{Given{}..., AnyMember{}}; }) {
    return MemberCount<T, Given..., AnyMember>();
  } else {
    return sizeof...(Given);
  }
}

}  // namespace reflect
}  // namespace orbit

// Declares the field list of aggregate T (its members in declaration order) and its equality.
#define ORBIT_FIELDS(T, ...)                                                                  \
  template <>                                                                                 \
  struct FieldList<T> {                                                                       \
    static constexpr std::string_view kName = #T;                                             \
    static constexpr auto kFields =                                                           \
        std::tuple_cat(std::tuple<> {} ORBIT_FIELD_TUPLES_(T, __VA_ARGS__));                  \
    static_assert(::orbit::reflect::MemberCount<T>() == std::tuple_size_v<decltype(kFields)>, \
                  "the field list of " #T " must name every member");                         \
  };                                                                                          \
  inline bool operator==(const T& a, const T& b) {                                            \
    return ::orbit::FieldsEqual(a, b);                                                        \
  }

// A field whose wire name is not its member's name (a name C++ reserves, say):
// ORBIT_FIELDS(T, a, ORBIT_WIRE_NAME(b, "__b"), c).
#define ORBIT_WIRE_NAME(m, name) (m, name)

#define ORBIT_FIELD_TUPLE_(T, m) ORBIT_PP_CAT(ORBIT_FIELD_TUPLE_, ORBIT_PP_IS_PAREN_(m))(T, m)
#define ORBIT_FIELD_TUPLE_0(T, m) ORBIT_FIELD_NAMED_(T, m, #m)
#define ORBIT_FIELD_TUPLE_1(T, p) ORBIT_FIELD_NAMED_I_(T, ORBIT_PP_UNPAREN_ p)
#define ORBIT_FIELD_NAMED_I_(...) ORBIT_FIELD_NAMED_(__VA_ARGS__)
#define ORBIT_FIELD_NAMED_(T, m, name)  \
  , std::tuple {                        \
    ::orbit::Field<T, decltype(T::m)> { \
      name, &T::m, offsetof(T, m)       \
    }                                   \
  }
#define ORBIT_PP_UNPAREN_(...) __VA_ARGS__
// 1 when the argument is parenthesised, else 0.
#define ORBIT_PP_IS_PAREN_(x) ORBIT_PP_IS_PAREN_CHECK_(ORBIT_PP_IS_PAREN_PROBE_ x)
#define ORBIT_PP_IS_PAREN_PROBE_(...) ~, 1,
#define ORBIT_PP_IS_PAREN_CHECK_(...) ORBIT_PP_IS_PAREN_SECOND_(__VA_ARGS__, 0, )
#define ORBIT_PP_IS_PAREN_SECOND_(x, n, ...) n
#define ORBIT_FIELD_TUPLES_(T, ...) ORBIT_FOR_EACH(ORBIT_FIELD_TUPLE_, T, __VA_ARGS__)

// An aggregate without members (a message with an empty body).
#define ORBIT_FIELDS_EMPTY(T)                                                  \
  template <>                                                                  \
  struct FieldList<T> {                                                        \
    static constexpr std::string_view kName = #T;                              \
    static constexpr auto kFields = std::tuple<>{};                            \
    static_assert(::orbit::reflect::MemberCount<T>() == 0, #T " has members"); \
  };                                                                           \
  inline bool operator==(const T&, const T&) {                                 \
    return true;                                                               \
  }
