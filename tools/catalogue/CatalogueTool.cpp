/*
 * Turns hardware-ID patterns into catalogue entries, and reads or deletes the registry groups that
 * hold such entries. ParseOptions fills an Options, then RunCatalogueTool works in a fixed order:
 * make the entries, print the USB ones, write the registry file, check, delete. Bad arguments, a
 * pattern that fails or a file that cannot be written end the run at that point, so the later
 * steps, deletion included, do not happen. A failed check only changes the exit code.
 */
#include "tools/catalogue/CatalogueTool.h"

#include "config/CataloguePassword.h"
#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"
#include "platform/Text.h"
#include "tools/catalogue/CatalogueEntries.h"
#include "tools/catalogue/RegFile.h"

namespace tonvex::tools {

const char kCatalogueToolUsage[] =
    "usage: TonvexCatalogue [options] [PATTERN...]\n"
    "  PATTERN          a hardware-ID pattern of the USB audio function: printed as an\n"
    "                   entry of the [USB_VID_PID] section and put in the USB group\n"
    "  --hid PATTERN    a hardware-ID pattern of the HID function, for the HID group\n"
    "  --reg FILE       write both registry groups to FILE for regedit\n"
    "  --regedit4       write FILE as REGEDIT4 (ANSI) instead of version 5.00 (UTF-16)\n"
    "  --view 32|native the keys FILE names, by the regedit that will import it:\n"
    "                   32 (the default) names SOFTWARE\\WOW6432Node, for the 64-bit\n"
    "                   regedit of a 64-bit Windows; native names SOFTWARE, for a\n"
    "                   32-bit regedit (it is redirected to the 32-bit view) and for\n"
    "                   32-bit Windows. Either way the groups land where the 32-bit\n"
    "                   programs read them.\n"
    "  --below KEY      put the groups below SOFTWARE\\KEY instead of SOFTWARE (tests)\n"
    "  --check          read both groups from this machine's registry as the\n"
    "                   uninstaller does and print the accepted entries\n"
    "  --delete         delete both groups from this machine's registry\n"
    "Codes are DES under the catalogue password of this build, then base64.\n";

namespace {

// Changes only the key paths written to the file; --check and --delete build theirs without it.
enum class RegView { Wow64Node, Native };

struct Options {
  std::vector<std::u16string> UsbPatterns;
  std::vector<std::u16string> HidPatterns;
  std::u16string RegFile;
  RegFileFormat Format = RegFileFormat::Version5;
  RegView View = RegView::Wow64Node;
  std::u16string Below;
  bool Check = false;
  bool Remove = false;
};

// Reads the arguments from left to right and stops at the first bad one, with the reason on err. A
// repeated --reg, --view or --below overwrites the earlier value, while patterns add up. Rules
// that involve several options are tested after the loop, so the options may come in any order.
bool ParseOptions(const std::vector<std::u16string>& args, Options& options, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it again: in "--hid --check" the text --check becomes the HID pattern. An option that
    // stands last has nothing to take and fails.
    auto value = [&](std::u16string& target) {
      if (i + 1 >= args.size()) {
        err << ToUtf8(arg) << " needs a value\n";
        return false;
      }
      target = args[++i];
      return true;
    };
    if (arg == u"--hid") {
      std::u16string pattern;
      if (!value(pattern)) return false;
      options.HidPatterns.push_back(pattern);
    } else if (arg == u"--reg") {
      if (!value(options.RegFile)) return false;
    } else if (arg == u"--regedit4") {
      options.Format = RegFileFormat::Regedit4;
    } else if (arg == u"--view") {
      std::u16string view;
      if (!value(view)) return false;
      if (view == u"32") {
        options.View = RegView::Wow64Node;
      } else if (view == u"native") {
        options.View = RegView::Native;
      } else {
        err << "--view takes 32 or native\n";
        return false;
      }
    } else if (arg == u"--below") {
      if (!value(options.Below)) return false;
      // GroupName puts a backslash after this path and the parent key already ends in one, so an
      // outer backslash here would double the separator.
      if (options.Below.empty() || options.Below.front() == u'\\' || options.Below.back() == u'\\') {
        err << "--below takes a key path without outer backslashes\n";
        return false;
      }
    } else if (arg == u"--check") {
      options.Check = true;
    } else if (arg == u"--delete") {
      options.Remove = true;
    } else if (arg.starts_with(u"--")) {
      // It takes two leading dashes to make an option; "-check" would be kept as a USB pattern.
      err << "unknown option " << ToUtf8(arg) << "\n";
      return false;
    } else {
      options.UsbPatterns.push_back(arg);
    }
  }
  if (options.UsbPatterns.empty() && options.HidPatterns.empty() && !options.Check && !options.Remove) {
    err << "no patterns given\n";
    return false;
  }
  // --check or --delete alone satisfies the test above, so --reg combined with either still needs
  // its own test for patterns.
  if (!options.RegFile.empty() && options.UsbPatterns.empty() && options.HidPatterns.empty()) {
    err << "--reg needs patterns\n";
    return false;
  }
  return true;
}

// The group name as CDeviceIdMgr takes it: below SOFTWARE\.
std::u16string GroupName(const Options& options, std::u16string_view group) {
  return options.Below.empty() ? std::u16string(group) : options.Below + u"\\" + std::u16string(group);
}

bool MakeEntries(Crypto& crypto, const std::vector<std::u16string>& patterns, std::vector<CatalogueEntry>& entries,
                 std::ostream& err) {
  // One failure does not end the loop, so a single run reports each bad pattern.
  bool ok = true;
  for (const auto& pattern : patterns) {
    CatalogueEntry entry;
    std::u16string error;
    if (!MakeCatalogueEntry(crypto, pattern, config::CataloguePasswordBytes(), entry, error)) {
      err << ToUtf8(pattern) << ": " << ToUtf8(error) << "\n";
      ok = false;
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return ok;
}

// Reads a group as the uninstaller does, without creating it when it is missing.
bool CheckGroup(Platform& platform, const std::u16string& group, std::ostream& out) {
  const std::u16string path = std::u16string(config::kDeviceIdGroupParent) + group;
  out << "HKEY_LOCAL_MACHINE\\" << ToUtf8(path) << ":";
  if (platform.Registry.OpenKey(Hive::LocalMachine, path).Result != RegResult::Success) {
    out << " missing\n";
    return false;
  }
  config::CDeviceIdMgr catalogue(platform);
  const int result = catalogue.LoadFromRegistry(group);
  out << " " << catalogue.entries().size() << " entries, " << catalogue.ids().size() << " accepted"
      << (result == config::LoadFromRegistryResult::Success ? "" : ", load failed") << "\n";
  for (const auto& [name, code] : catalogue.ids()) out << "  " << ToUtf8(name) << "\n";
  // Entries that were read but not accepted count as a failure: 3 entries with 2 accepted give
  // false, while an existing group with no entries gives true if the load succeeds.
  return result == config::LoadFromRegistryResult::Success && catalogue.ids().size() == catalogue.entries().size();
}

}  // namespace

int RunCatalogueTool(Platform& platform, const std::vector<std::u16string>& args, std::ostream& out,
                     std::ostream& err, const WriteHostFile& writeFile) {
  Options options;
  if (!ParseOptions(args, options, err)) {
    err << kCatalogueToolUsage;
    return CatalogueToolResult::BadArguments;
  }

  std::vector<CatalogueEntry> usb;
  std::vector<CatalogueEntry> hid;
  bool ok = MakeEntries(platform.Crypto, options.UsbPatterns, usb, err);
  // The call stands left of && so that the HID patterns are tried, and their errors shown, even
  // when a USB pattern has failed.
  ok = MakeEntries(platform.Crypto, options.HidPatterns, hid, err) && ok;
  if (!ok) return CatalogueToolResult::Failed;

  // HID entries are not printed; they go only to the file.
  if (!usb.empty()) {
    out << "[" << ToUtf8(config::kDeviceIdSection) << "]\n";
    for (size_t i = 0; i < usb.size(); ++i) out << (i + 1) << "=" << ToUtf8(usb[i].Text()) << "\n";
  }

  if (!options.RegFile.empty()) {
    // With the default view and --below T, a group G becomes SOFTWARE\WOW6432Node\T\G.
    const std::u16string parent =
        options.View == RegView::Wow64Node ? u"SOFTWARE\\WOW6432Node\\" : std::u16string(config::kDeviceIdGroupParent);
    // Both groups are passed on even when one of them got no patterns.
    const std::vector<RegGroup> groups = {
        {parent + GroupName(options, config::kUsbDeviceIdGroup), usb},
        {parent + GroupName(options, config::kHidDeviceIdGroup), hid},
    };
    if (!writeFile(options.RegFile, MakeRegFile(groups, options.Format))) {
      err << "cannot write " << ToUtf8(options.RegFile) << "\n";
      return CatalogueToolResult::Failed;
    }
  }

  // Runs before the deletion, so --check together with --delete lists what the groups held before
  // they go.
  if (options.Check) {
    ok = CheckGroup(platform, GroupName(options, config::kUsbDeviceIdGroup), out);
    ok = CheckGroup(platform, GroupName(options, config::kHidDeviceIdGroup), out) && ok;
  }
  if (options.Remove) {
    config::DeleteRegistryGroup(platform.Registry, GroupName(options, config::kUsbDeviceIdGroup));
    config::DeleteRegistryGroup(platform.Registry, GroupName(options, config::kHidDeviceIdGroup));
  }
  return ok ? CatalogueToolResult::Success : CatalogueToolResult::Failed;
}

}  // namespace tonvex::tools
