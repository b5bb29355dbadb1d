/*
 * Sends a head icon change to the login server and shows a notice once the answer reports success.
 * SendChangeHeadMsg passes OnHeadResult along as the handler of that answer, and no state about
 * the request is kept here.
 */
#include "orbit/data/HeadIconManager.hpp"

#include "orbit/common/ResultEnums.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

HeadIconManager::HeadIconManager(NetManager& net, const TextLookup& texts, Services host)
    : net_(net), texts_(texts), host_(host) {}

void HeadIconManager::SendChangeHeadMsg(uint32_t headId) {
  C2LReqeustHandleHead request;
  request.uiHeadID = headId;
  net_.Request(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, request,
               MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT,
               Delegate::Bind<&HeadIconManager::OnHeadResult>(this));
}

void HeadIconManager::OnHeadResult(const L2CAckHeadResult& msg) {
  // Any other result ends here without a notice.
  if (msg.uiResult != common::HeadResult_Success) return;
  ShowNotice(host_.floatTextMgr, texts_.GetText("PlayerHeadChangeMgr_ChangeSucceed"));
}

}  // namespace orbit
