/*
 * Keeps the simulated registry as trees of shared nodes, with children filed under their
 * upper-case names. SplitKeyPath turns a path into names, Find walks them, and Create walks them
 * while adding what is missing; the direct accessors for tests are built on these. A node is owned
 * by its parent's map and by whoever holds a shared pointer to it, while Parent is a plain back
 * pointer that DeleteChild clears. FailWrites arms a countdown that NextWriteResult uses up.
 */
#include "platform/sim/SimRegistryModel.h"

#include <stdexcept>

#include "platform/Text.h"

namespace tonvex::sim {

// The pointer is borrowed from the map, so it should be used under the lock and not kept beyond
// it.
RegNode* RegNode::Child(std::u16string_view name) const {
  auto found = SubKeys.find(ToUpper(name));
  return found == SubKeys.end() ? nullptr : found->second.get();
}

std::vector<std::u16string> SplitKeyPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

SimRegistryModel::SimRegistryModel(std::recursive_mutex& lock, bool windows64) : lock_(lock) {
  const std::pair<Hive, const char16_t*> hives[] = {
      {Hive::LocalMachine, u"HKEY_LOCAL_MACHINE"},
      {Hive::CurrentUser, u"HKEY_CURRENT_USER"},
      {Hive::Users, u"HKEY_USERS"},
  };
  for (const auto& [hive, name] : hives) {
    auto root = std::make_shared<RegNode>();
    root->Name = name;
    hives_[hive] = std::move(root);
  }
  bool created = false;
  // Must follow the loop above, because Create starts from the machine root. Both ways in then
  // share one node, whose Parent is the SOFTWARE key.
  hives_[Hive::ClassesRoot] = Create(Hive::LocalMachine, {u"SOFTWARE", u"Classes"}, created);

  std::vector<std::vector<std::u16string>> machineKeys = {
      {u"SOFTWARE", u"Microsoft", u"Windows", u"CurrentVersion", u"Run"},
      {u"SOFTWARE", u"Microsoft", u"Windows", u"CurrentVersion", u"Uninstall"},
      {u"SYSTEM", u"CurrentControlSet", u"Services"},
  };
  if (windows64) {
    machineKeys.push_back({u"SOFTWARE", u"WOW6432Node", u"Microsoft", u"Windows", u"CurrentVersion", u"Run"});
    machineKeys.push_back({u"SOFTWARE", u"WOW6432Node", u"Microsoft", u"Windows", u"CurrentVersion", u"Uninstall"});
  }
  for (const auto& key : machineKeys) Create(Hive::LocalMachine, key, created);
  Create(Hive::CurrentUser, {u"Software", u"Microsoft", u"Windows", u"CurrentVersion", u"Run"}, created);
  Create(Hive::Users, {u".DEFAULT"}, created);
}

// Takes no lock, as the map of hives does not change after construction. A hive that was not set
// up there makes at() throw std::out_of_range.
std::shared_ptr<RegNode> SimRegistryModel::Root(Hive hive) const { return hives_.at(hive); }

std::shared_ptr<RegNode> SimRegistryModel::Find(Hive hive, const std::vector<std::u16string>& parts) const {
  std::lock_guard guard(lock_);
  std::shared_ptr<RegNode> node = Root(hive);
  for (const auto& part : parts) {
    auto found = node->SubKeys.find(ToUpper(part));
    if (found == node->SubKeys.end()) return nullptr;
    node = found->second;
  }
  return node;
}

std::shared_ptr<RegNode> SimRegistryModel::Create(Hive hive, const std::vector<std::u16string>& parts,
                                                  bool& created) {
  std::lock_guard guard(lock_);
  created = false;
  std::shared_ptr<RegNode> node = Root(hive);
  // Below a missing level everything is new as well, so created ends up true exactly when the last
  // key is new. With A present, A\B\C adds B and C and gives true; an empty list returns the root
  // and false.
  for (const auto& part : parts) {
    auto& slot = node->SubKeys[ToUpper(part)];
    if (!slot) {
      slot = std::make_shared<RegNode>();
      // The first spelling stays for enumeration; a later create in another case finds the same
      // slot and does not rename the key.
      slot->Name = part;
      slot->Parent = node.get();
      created = true;
    } else {
      created = false;
    }
    node = slot;
  }
  return node;
}

std::optional<RegValue> SimRegistryModel::GetValue(Hive hive, std::u16string_view path,
                                                   std::u16string_view name) const {
  std::lock_guard guard(lock_);
  auto node = Find(hive, path);
  if (!node) return std::nullopt;
  const RegValue* value = node->Values.Value(name);
  // A copy goes out, so the caller can read it after the lock is released.
  return value ? std::optional<RegValue>(*value) : std::nullopt;
}

// Does not ask NextWriteResult, so a test can prepare values while a failure is armed without
// using it up.
void SimRegistryModel::SetValue(Hive hive, std::u16string_view path, std::u16string_view name,
                                const RegValue& value) {
  std::lock_guard guard(lock_);
  bool created = false;
  auto node = Create(hive, SplitKeyPath(path), created);
  node->Values.Set(name, value);
}

std::vector<std::u16string> SimRegistryModel::SubKeyNames(Hive hive, std::u16string_view path) const {
  std::lock_guard guard(lock_);
  std::vector<std::u16string> names;
  if (auto node = Find(hive, path)) {
    for (const auto& [upper, child] : node->SubKeys) names.push_back(child->Name);
  }
  return names;
}

std::vector<std::u16string> SimRegistryModel::ValueNames(Hive hive, std::u16string_view path) const {
  std::lock_guard guard(lock_);
  std::vector<std::u16string> names;
  if (auto node = Find(hive, path)) {
    for (const auto& [name, value] : node->Values) names.push_back(name);
  }
  return names;
}

void SimRegistryModel::FailWrites(int32_t result, uint32_t count, uint32_t after) {
  std::lock_guard guard(lock_);
  failResult_ = result;
  failCount_ = count;
  failAfter_ = after;
}

// Each call uses up one step, so a write must ask exactly once. After FailWrites(r, 2, 1) the
// first call gives Success, the next two give r, and from the fourth on it is Success again.
int32_t SimRegistryModel::NextWriteResult() {
  std::lock_guard guard(lock_);
  if (failCount_ == 0) return RegResult::Success;
  if (failAfter_ > 0) {
    --failAfter_;
    return RegResult::Success;
  }
  --failCount_;
  return failResult_;
}

int32_t SimRegistryModel::DeleteChild(RegNode& parent, std::u16string_view name) {
  std::lock_guard guard(lock_);
  auto found = parent.SubKeys.find(ToUpper(name));
  if (found == parent.SubKeys.end()) return RegResult::NotFound;
  // Refusing a key with subkeys also keeps the Parent pointers valid, since no parent can go
  // before its children.
  if (!found->second->SubKeys.empty()) return RegResult::AccessDenied;
  // Asked last, so a delete that is refused anyway does not count as a write.
  if (int32_t result = NextWriteResult(); result != RegResult::Success) return result;
  // Marked before the erase, which may drop the last owner of the node; handles that still share
  // it see the mark.
  found->second->Deleted = true;
  found->second->Parent = nullptr;
  parent.SubKeys.erase(found);
  return RegResult::Success;
}

}  // namespace tonvex::sim
