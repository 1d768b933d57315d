/*
 * Serves the registry calls of a simulated program from the shared key tree of SimRegistryModel.
 * Creating, opening and deleting by path first map the caller's path to the real one through
 * RealPath, then work on the model's nodes. Creating and opening hand back a SimRegKey, and later
 * calls go through that handle, which takes the model's lock and looks at the node's Deleted mark
 * before anything else. Writes ask the model for an injected failure before they change the tree,
 * so a failed write leaves it as it was.
 */
#include "platform/sim/SimRegistry.h"

#include "platform/Text.h"

namespace tonvex::sim {
namespace {

constexpr std::u16string_view kWow64Node = u"WOW6432Node";

// The handle shares ownership of its node, so a node deleted elsewhere stays in memory and calls
// on it can still answer KeyDeleted. The model is only referenced and must outlive the handle.
class SimRegKey : public RegKey {
 public:
  SimRegKey(SimRegistryModel& model, std::shared_ptr<RegNode> node, RegAccess access)
      : model_(model), node_(std::move(node)), access_(access) {}

  int32_t QueryValue(std::u16string_view name, RegValue& out, uint32_t bufferBytes) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    const RegValue* value = node_->Values.Value(name);
    if (!value) return RegResult::NotFound;
    // Checked before the copy, so a buffer that is too small leaves out untouched: 8 bytes of data
    // with bufferBytes 4 give MoreData, with 8 they are returned.
    if (value->Data.size() > bufferBytes) return RegResult::MoreData;
    out = *value;
    return RegResult::Success;
  }

  int32_t SetValue(std::u16string_view name, const RegValue& value) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    if (access_ != RegAccess::AllAccess) return RegResult::AccessDenied;
    // Asked only after the deleted and access checks, so a refused call does not use up an
    // injected failure.
    if (int32_t result = model_.NextWriteResult(); result != RegResult::Success) return result;
    node_->Values.Set(name, value);  // the value keeps the spelling of its first name
    return RegResult::Success;
  }

  int32_t DeleteValue(std::u16string_view name) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    if (access_ != RegAccess::AllAccess) return RegResult::AccessDenied;
    const size_t position = node_->Values.Find(name);
    if (position == RegValueList::npos) return RegResult::NotFound;
    // A missing value has already returned NotFound, so only a delete that has something to remove
    // counts as a write.
    if (int32_t result = model_.NextWriteResult(); result != RegResult::Success) return result;
    node_->Values.EraseAt(position);
    return RegResult::Success;
  }

  int32_t EnumSubKey(uint32_t index, std::u16string& name) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    if (index >= node_->SubKeys.size()) return RegResult::NoMoreItems;
    auto it = node_->SubKeys.begin();
    // The index is a position in the map's upper-case order and shifts as keys come and go: once
    // key 0 is deleted, the former key 1 answers to index 0.
    std::advance(it, index);
    name = it->second->Name;
    return RegResult::Success;
  }

  int32_t EnumValue(uint32_t index, std::u16string& name) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    if (index >= node_->Values.size()) return RegResult::NoMoreItems;
    name = node_->Values[index].first;
    return RegResult::Success;
  }

  // RegDeleteKeyW takes a path below this key, the empty one naming this key itself;
  // the access of this handle does not matter.
  int32_t DeleteSubKey(std::u16string_view name) override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    auto parts = SplitKeyPath(name);
    if (parts.empty()) {
      for (Hive hive : {Hive::LocalMachine, Hive::CurrentUser, Hive::ClassesRoot, Hive::Users}) {
        // Compared by node and not by name, so HKLM\SOFTWARE\Classes is refused too, being the
        // root of ClassesRoot.
        if (model_.Root(hive) == node_) return RegResult::AccessDenied;  // a hive itself cannot go
      }
      // Parent is set here: only hive roots and deleted nodes lack one, and both have returned
      // above.
      return model_.DeleteChild(*node_->Parent, node_->Name);
    }
    RegNode* parent = node_.get();
    // Stops one name short, so that parent ends up above the key to delete: for A\B\C it passes A
    // and B and leaves C. A single name skips the loop and is looked up directly below this key.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      parent = parent->Child(parts[i]);
      if (!parent) return RegResult::NotFound;
    }
    return model_.DeleteChild(*parent, parts.back());
  }

  int32_t Flush() override {
    std::lock_guard guard(model_.Lock());
    if (node_->Deleted) return RegResult::KeyDeleted;
    model_.CountFlush();
    return RegResult::Success;
  }

 private:
  SimRegistryModel& model_;
  std::shared_ptr<RegNode> node_;
  RegAccess access_;
};

}  // namespace

// Inserts WOW6432Node behind a leading SOFTWARE for the 32-bit view; other paths are only split.
// On 64-bit Windows without Force64, software\App in HKLM becomes software, WOW6432Node, App.
// CreateKey, OpenKey and DeleteKey all map through here, so the same path and view reach the same
// key in each.
std::vector<std::u16string> SimRegistry::RealPath(Hive hive, std::u16string_view path, RegView view) const {
  auto parts = SplitKeyPath(path);
  const bool view32 = windows64_ && view != RegView::Force64;
  // SOFTWARE\Classes stays shared; WOW6432Node named by the caller is not doubled.
  if (view32 && hive == Hive::LocalMachine && !parts.empty() && EqualsNoCase(parts[0], u"SOFTWARE") &&
      !(parts.size() >= 2 && (EqualsNoCase(parts[1], kWow64Node) || EqualsNoCase(parts[1], u"Classes")))) {
    parts.insert(parts.begin() + 1, std::u16string(kWow64Node));
  }
  return parts;
}

RegOpenResult SimRegistry::CreateKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) {
  // The model's lock is recursive, which lets Find, NextWriteResult and Create take it again while
  // it is held here.
  std::lock_guard guard(model_.Lock());
  RegOpenResult result;
  // Has to be tested on the raw text, because SplitKeyPath skips empty names and would let a
  // leading backslash pass.
  if (!path.empty() && path.front() == u'\\') {
    result.Result = RegResult::BadPathname;
    return result;
  }
  const auto parts = RealPath(hive, path, view);
  // Opening a key that exists is no write and uses up no injected failure. The question is put
  // once for the whole path, so three missing levels count as one write.
  if (!model_.Find(hive, parts)) {
    if (int32_t failure = model_.NextWriteResult(); failure != RegResult::Success) {
      result.Result = failure;
      return result;
    }
  }
  bool created = false;
  auto node = model_.Create(hive, parts, created);
  result.Result = RegResult::Success;
  result.Created = created;
  result.Key = std::make_unique<SimRegKey>(model_, std::move(node), access);
  return result;
}

RegOpenResult SimRegistry::OpenKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) {
  std::lock_guard guard(model_.Lock());
  RegOpenResult result;
  if (!path.empty() && path.front() == u'\\') {
    result.Result = RegResult::BadPathname;
    return result;
  }
  auto node = model_.Find(hive, RealPath(hive, path, view));
  if (!node) return result;
  result.Result = RegResult::Success;
  result.Key = std::make_unique<SimRegKey>(model_, std::move(node), access);
  return result;
}

int32_t SimRegistry::DeleteKey(Hive hive, std::u16string_view path, RegView view) {
  std::lock_guard guard(model_.Lock());
  auto parts = RealPath(hive, path, view);
  if (parts.empty()) return RegResult::AccessDenied;  // a hive itself cannot go
  // Copied, because pop_back destroys the string that back() refers to.
  const std::u16string name = parts.back();
  parts.pop_back();
  auto parent = model_.Find(hive, parts);
  if (!parent) return RegResult::NotFound;
  return model_.DeleteChild(*parent, name);
}

}  // namespace tonvex::sim
