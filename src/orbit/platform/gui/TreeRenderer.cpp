/*
 * Walks a widget tree depth first, parents before children, appending a line per active object to
 * one string shared by the whole recursion.
 */
#include "orbit/platform/gui/TreeRenderer.hpp"

#include "orbit/platform/gui/SpriteNames.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

namespace {

void AppendColor(std::string& out, const Color& color) {
  if (color != Color::White()) out += " " + color.ToHex();
}

// Parts are tested independently and appended in a fixed order, so a button that also has a white
// text "Buy" gives "Buy" (button).
void AppendComponents(std::string& out, const gui::WidgetNode& node) {
  if (node.text) {
    out += " \"" + node.text->text + "\"";
    AppendColor(out, node.text->color);
  }
  if (node.image) {
    // An entry may have an atlas but an empty sprite name, which would otherwise print as empty
    // brackets.
    if (node.image->sprite != nullptr && !node.image->sprite->sprite.empty())
      out += " [" + node.image->sprite->sprite + "]";
    if (node.image->fillAmount < 1) out += " fill=" + FormatNumber(node.image->fillAmount);
    AppendColor(out, node.image->color);
  }
  if (node.toggle) out += node.toggle->isOn ? " [x]" : " [ ]";
  if (node.slider) out += " <" + FormatNumber(node.slider->value) + ">";
  if (node.inputField) {
    out += node.inputField->text.empty() ? " {(" + node.inputField->placeholder + ")}"
                                         : " {" + node.inputField->text + "}";
  }
  if (node.barcodeCam) out += " code=\"" + node.barcodeCam->content + "\"";
  if (node.timer && node.timer->running) out += " (timer running)";
  if (node.button) out += node.button->interactable ? " (button)" : " (button, disabled)";
}

}  // namespace

std::string TreeRenderer::Render(gui::GameObject root) {
  std::string out;
  Render(root, out, 0);
  return out;
}

void TreeRenderer::Render(gui::GameObject root, std::string& out, int depth) {
  const gui::WidgetNode* node = root.Node();
  // Only the object's own flag counts, so an active root below a hidden parent still renders.
  if (node == nullptr || !node->activeSelf) return;
  // Two spaces a level: depth 3 indents by six.
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += node->name;
  AppendComponents(out, *node);
  out += '\n';
  for (size_t i = 0; i < root.ChildCount(); ++i) Render(root.Child(i), out, depth + 1);
}

}  // namespace orbit
