/*
 * Maps a relation server result code to its text key by position, so the table's order has to
 * follow the values of eRelationResult.
 */
#include "orbit/common/RelationEnums.hpp"

#include <array>

namespace orbit::common {

namespace {

// Indexed by code.
constexpr std::array<TextKey, 21> kRelationResultKeys = {
    "成功",
    "数据错误",
    "参数错误",
    "数据库错误",
    "内存错误",
    "签名错误",
    "登陆读取数据中",
    "人数限制",
    "已经存在用户，一个客户端重复登陆",
    "不存在",
    "关注的人已经存在",
    "好友的人已经存在",
    "粉丝的人已经存在",
    "黑名单已有",
    "取消关注的人不存在",
    "取消粉丝的人不存在",
    "取消好友的人不存在",
    "黑名单不存在",
    "备注人不存在",
    "点赞次数限制",
    "留言祖先不存在",
};

}  // namespace

TextKey RelationResultKey(uint32_t code) {
  // Code 20 reads the last key; 21 already fails the check.
  return code < kRelationResultKeys.size() ? kRelationResultKeys[code] : TextKey();
}

}  // namespace orbit::common
