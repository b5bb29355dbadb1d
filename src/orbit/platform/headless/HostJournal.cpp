#include "orbit/platform/headless/HostJournal.hpp"

#include <algorithm>

#include "orbit/text/NumberText.hpp"

namespace orbit {

namespace {

std::string CallText(std::string_view target, std::initializer_list<std::string_view> args) {
  std::string line(target);
  line.push_back('(');
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (it != args.begin()) line.append(", ");
    line.append(*it);
  }
  line.push_back(')');
  return line;
}

constexpr std::string_view kScreenOps[] = {"UGuiManager.Open", "UGuiManager.OpenTopUI",
                                           "UGuiManager.Close", "UGuiManager.RemoveUI"};

struct TextOf {
  std::string operator()(const CallRecord& r) const { return r.text; }
  std::string operator()(const NoticeRecord& r) const {
    return CallText(
        r.layer == NoticeLayer::Overlay ? "UHUDTextMgr.NewText" : "FloatTextMgr.NewText",
        {r.text, FormatNumber(r.size), r.color.ToHex()});
  }
  std::string operator()(const DialogRecord& r) const {
    return CallText("UGuiManager.ShowDailogByScript", {r.content, r.confirmText, r.cancelText});
  }
  std::string operator()(const ScreenRecord& r) const {
    return CallText(kScreenOps[static_cast<size_t>(r.op)], {r.screenId});
  }
  std::string operator()(const PreviewRecord& r) const {
    switch (r.op) {
      case PreviewOp::Clear:
        return CallText("UGuiManager.DestroyChildren", {r.object});
      case PreviewOp::Model:
        return CallText("UGuiManager.InitSkinObj", {r.modelPath, r.object});
      case PreviewOp::Layer:
        break;
    }
    return CallText("UGuiManager.SetLayer", {r.object, FormatNumber(r.layer)});
  }
  std::string operator()(const ClipboardRecord& r) const {
    return CallText("TesselMobileManager.PasteText", {r.text});
  }
  std::string operator()(const PreferenceRecord& r) const { return r.key + " = " + r.value; }
  std::string operator()(const RefusalRecord& r) const { return "input: " + r.Text(); }
  std::string operator()(const EventRecord&) const { return {}; }
  std::string operator()(const LogRecord& r) const { return r.line; }
  std::string operator()(const MessageRecord&) const { return {}; }
};

}  // namespace

std::string_view InputRefusalText(InputRefusal reason) {
  switch (reason) {
    case InputRefusal::NotFound:
      return "not found";
    case InputRefusal::Hidden:
      return "is hidden";
    case InputRefusal::NoComponent:
      return "has no";
    case InputRefusal::Disabled:
      return "is disabled";
    case InputRefusal::GroupNeedsOne:
      return "stays on: its group needs one on";
    case InputRefusal::NoDialog:
      break;
  }
  return "no dialog is open";
}

std::string RefusalRecord::Text() const {
  if (reason == InputRefusal::NoDialog) return std::string(InputRefusalText(reason));
  std::string text = screenId + " " + path + " " + std::string(InputRefusalText(reason));
  if (!detail.empty()) text += " " + detail;
  return text;
}

std::string RecordText(const RecordBody& body) {
  return std::visit(TextOf{}, body);
}

bool InTextJournal(const RecordBody& body) {
  return !std::holds_alternative<RefusalRecord>(body) &&
         !std::holds_alternative<EventRecord>(body) && !std::holds_alternative<LogRecord>(body) &&
         !std::holds_alternative<MessageRecord>(body);
}

bool InLog(const RecordBody& body) {
  return std::holds_alternative<LogRecord>(body) || std::holds_alternative<RefusalRecord>(body);
}

uint64_t HostJournal::Add(RecordBody body) {
  std::lock_guard lock(adding_);
  uint64_t seq = nextSeq_++;
  if (InTextJournal(body)) lines_.push_back(RecordText(body));
  if (InLog(body)) logLines_.push_back(RecordText(body));
  records_.push_back({seq, std::move(body)});
  return seq;
}

void HostJournal::Call(std::string_view target, std::initializer_list<std::string_view> args) {
  Add(CallRecord{CallText(target, args)});
}

void HostJournal::Set(std::string_view target, std::string_view value) {
  std::string line(target);
  line.append(" = ").append(value);
  Add(CallRecord{std::move(line)});
}

void HostJournal::Clear() {
  std::lock_guard lock(adding_);
  std::erase_if(records_, [](const JournalRecord& r) { return InTextJournal(r.body); });
  lines_.clear();
}

void HostJournal::ClearLog() {
  std::lock_guard lock(adding_);
  std::erase_if(records_, [](const JournalRecord& r) { return InLog(r.body); });
  logLines_.clear();
}

bool HostJournal::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace orbit
