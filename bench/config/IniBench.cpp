// The INI engine beside inih on the same generated files, in the same run: the
// engine's Load followed by a lookup of every key, against inih's parse alone (a
// handler that keeps nothing: the floor of reading the text) and against inih
// storing every pair in a map followed by the same lookups (what a user of inih
// would write). The UTF-16 file holds the text of the ASCII one, so the two
// engine times side by side show what the wider decoding costs.

#include <benchmark/benchmark.h>
#include <ini.h>

#include <map>
#include <string>
#include <vector>

#include "bench/config/HostFiles.h"
#include "config/IniMgr.h"
#include "platform/Text.h"

namespace {

using tonvex::config::CIniMgr;

enum class Encoding { Ascii, Utf8, Utf16Le };

struct Lookup {
  std::u16string section;
  std::u16string Key;
  std::string Section8;
  std::string Key8;
};

// A generated configuration of about `bytes` characters: groups of 8 to 48 keys
// with a comment line and an empty line between them, short and long key names,
// one key repeated per group (its first value wins), CR LF line ends. With `wide`
// some values hold characters beyond ASCII. Every text stays inside what both
// readers agree on: no spaces around "=", no inline comments, short lines.
struct GeneratedIni {
  std::u16string text;
  std::vector<Lookup> Lookups;
};

GeneratedIni Generate(size_t bytes, bool wide) {
  GeneratedIni ini;
  for (int group = 1; ini.text.size() < bytes; ++group) {
    const std::u16string section = u"Group" + tonvex::DecimalText(group);
    ini.text += u"[" + section + u"]\r\n; settings of group " + tonvex::DecimalText(group) + u"\r\n";
    const int keys = (group % 6 + 1) * 8;
    for (int k = 0; k < keys; ++k) {
      const std::u16string key = (k % 2 ? u"K" : u"DeviceSetting") + tonvex::DecimalText(k);
      std::u16string value = u"value " + tonvex::DecimalText(k * 7919 % 10007) + u" of group " +
                             tonvex::DecimalText(group);
      if (wide && k % 3 == 0) value += u" caf\u00e9 \u20ac";
      ini.text += key + u"=" + value + u"\r\n";
      ini.Lookups.push_back({section, key, tonvex::ToUtf8(section), tonvex::ToUtf8(key)});
    }
    ini.text += u"K1=repeated, not seen\r\n\r\n";
  }
  return ini;
}

std::vector<uint8_t> Encode(const std::u16string& text, Encoding encoding) {
  std::vector<uint8_t> bytes;
  switch (encoding) {
    case Encoding::Ascii:
      for (char16_t c : text) bytes.push_back(static_cast<uint8_t>(c));
      break;
    case Encoding::Utf8: {
      bytes = {0xEF, 0xBB, 0xBF};
      const std::string utf8 = tonvex::ToUtf8(text);
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
      break;
    }
    case Encoding::Utf16Le:
      bytes = {0xFF, 0xFE};
      for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
      }
      break;
  }
  return bytes;
}

// One generated file on the host's disk, for both readers.
struct IniFile {
  IniFile(size_t bytes, Encoding encoding)
      : ini(Generate(bytes, encoding == Encoding::Utf8)), path(folder.File("bench.ini")),
        path8(tonvex::ToUtf8(path)) {
    files.WriteWholeFile(path, Encode(ini.text, encoding));
  }
  tonvex::bench::ScratchFolder folder;
  tonvex::bench::HostFiles files;
  GeneratedIni ini;
  std::u16string path;
  std::string path8;
};

using InihMap = std::map<std::string, std::map<std::string, std::string>>;

int CountPair(void* user, const char*, const char*, const char*) {
  ++*static_cast<size_t*>(user);
  return 1;
}

int StorePair(void* user, const char* section, const char* name, const char* value) {
  (*static_cast<InihMap*>(user))[section].try_emplace(name, value);  // the first pair of a key wins
  return 1;
}

size_t EngineLookups(const CIniMgr& engine, const std::vector<Lookup>& lookups) {
  size_t found = 0;
  for (const auto& lookup : lookups) found += engine.GetValue(lookup.section, lookup.Key).size();
  return found;
}

size_t InihLookups(const InihMap& map, const std::vector<Lookup>& lookups) {
  size_t found = 0;
  for (const auto& lookup : lookups) {
    const auto section = map.find(lookup.Section8);
    if (section == map.end()) continue;
    const auto pair = section->second.find(lookup.Key8);
    if (pair == section->second.end()) continue;
    const std::string value = pair->second;  // a copy, as the engine returns one
    found += value.size();
  }
  return found;
}

// Both readers see the same pairs in the file: the comparison is of like with like.
bool SameResults(IniFile& file) {
  CIniMgr engine(file.files);
  InihMap map;
  if (engine.Load(file.path) != 0 || ini_parse(file.path8.c_str(), &StorePair, &map) != 0) return false;
  for (const auto& lookup : file.ini.Lookups) {
    if (tonvex::ToUtf8(engine.GetValue(lookup.section, lookup.Key)) != map[lookup.Section8][lookup.Key8]) return false;
  }
  return true;
}

void Engine(benchmark::State& state, size_t bytes, Encoding encoding) {
  IniFile file(bytes, encoding);
  // The UTF-16 file has no inih reading: its text is checked in its ASCII form.
  IniFile check(bytes, encoding == Encoding::Utf16Le ? Encoding::Ascii : encoding);
  if (!SameResults(check)) {
    state.SkipWithError("the engine and inih disagree on the file");
    return;
  }
  CIniMgr engine(file.files);
  for (auto _ : state) {
    if (engine.Load(file.path) != 0) {
      state.SkipWithError("the file does not load");
      return;
    }
    benchmark::DoNotOptimize(EngineLookups(engine, file.ini.Lookups));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.ini.text.size()));
}

void InihParse(benchmark::State& state, size_t bytes, Encoding encoding) {
  IniFile file(bytes, encoding);
  for (auto _ : state) {
    size_t pairs = 0;
    if (ini_parse(file.path8.c_str(), &CountPair, &pairs) != 0) {
      state.SkipWithError("inih cannot parse the file");
      return;
    }
    benchmark::DoNotOptimize(pairs);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.ini.text.size()));
}

void InihMapAndLookups(benchmark::State& state, size_t bytes, Encoding encoding) {
  IniFile file(bytes, encoding);
  for (auto _ : state) {
    InihMap map;
    if (ini_parse(file.path8.c_str(), &StorePair, &map) != 0) {
      state.SkipWithError("inih cannot parse the file");
      return;
    }
    benchmark::DoNotOptimize(InihLookups(map, file.ini.Lookups));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.ini.text.size()));
}

const bool registered = [] {
  struct Size {
    const char* name;
    size_t Bytes;
  };
  struct Form {
    const char* name;
    Encoding encoding;
    bool Inih;  // inih reads only single-byte text
  };
  const Size sizes[] = {{"100KB", 100 * 1024}, {"1MB", 1024 * 1024}};
  const Form forms[] = {{"ascii", Encoding::Ascii, true}, {"utf8", Encoding::Utf8, true},
                        {"utf16le", Encoding::Utf16Le, false}};
  for (const auto& form : forms) {
    for (const auto& size : sizes) {
      const std::string suffix = std::string("/") + form.name + "/" + size.name;
      benchmark::RegisterBenchmark(("IniEngine" + suffix).c_str(), Engine, size.Bytes, form.encoding)
          ->Unit(benchmark::kMicrosecond);
      if (!form.Inih) continue;
      benchmark::RegisterBenchmark(("InihParse" + suffix).c_str(), InihParse, size.Bytes, form.encoding)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("InihMap" + suffix).c_str(), InihMapAndLookups, size.Bytes, form.encoding)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
