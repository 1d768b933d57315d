// The catalogue at scale: its two loads beside the work that no load can avoid,
// the base64 and DES decoding of the same codes with nettle alone, and Match over
// many patterns.

#include <benchmark/benchmark.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/config/HostFiles.h"
#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"
#include "platform/Text.h"
#include "platform/sim/SimMachine.h"

namespace {

using tonvex::config::CDeviceIdMgr;

// Measures loading a device catalogue from a configuration file and from the registry, decoding
// the same codes with nettle alone, and matching IDs against the patterns. The benchmarks share
// catalogues that are generated and encrypted once per size and then kept. Each one prepares its
// input outside the timed loop and checks that the work gives the expected result, reporting an
// error otherwise, so that a fast failure is not taken for a good time.
constexpr int kSizes[] = {100, 1000, 10000};

// Unique for up to 65536 entries, with a wildcard pair as the maker's patterns have.
std::u16string Pattern(int n) {
  const char16_t* hex = u"0123456789ABCDEF";
  std::u16string id = u"USB\\VID_";
  // Writes four hex digits, highest first: 1000 is 03E8 and gives USB\VID_03E8&PID_56XX&MI_00.
  // Only the low 16 bits are used, so 65536 would repeat entry 0.
  for (int shift = 12; shift >= 0; shift -= 4) id.push_back(hex[(n >> shift) & 0xF]);
  return id + u"&PID_56XX&MI_00";
}

struct Catalogue {
  // Codes[i] is the encrypted form of Names[i]; the two lists grow together and are read by the
  // same index.
  std::vector<std::u16string> Names;
  std::vector<std::u16string> Codes;
};

// Made once per size: encrypting the names is set-up, not what is measured.
const Catalogue& CatalogueOf(int count) {
  static std::map<int, Catalogue> made;
  // The index operator adds an empty entry for a new size, and empty names mean it still has to be
  // filled. Later sizes do not move earlier entries of a std::map, so references already handed
  // out stay valid.
  auto& catalogue = made[count];
  if (catalogue.Names.empty()) {
    tonvex::sim::SimMachine machine;
    for (int n = 0; n < count; ++n) {
      catalogue.Names.push_back(Pattern(n));
      catalogue.Codes.push_back(*tonvex::config::EncodeValue(machine.Platform().Crypto, catalogue.Names.back(),
                                                             tonvex::config::CataloguePasswordBytes()));
    }
  }
  return catalogue;
}

// The simulated machine with the host's files, read in one call as on Windows.
struct BenchMachine {
  tonvex::sim::SimMachine sim;
  tonvex::bench::HostFiles files;
  // Must come after sim and files, as members are initialised in the order they are declared and
  // this one is built from both. Only the file port is replaced.
  tonvex::Platform platform{sim.Platform().Environment, files,
                            sim.Platform().Profile,     sim.Platform().Registry,
                            sim.Platform().Crypto,      sim.Platform().Devices,
                            sim.Platform().Hid,         sim.Platform().Control,
                            sim.Platform().Windows,     sim.Platform().Audio,
                            sim.Platform().Services};
};

// An AudioConfig.cfg as the catalogue tool writes it: UTF-16LE, keys 1, 2, 3...
std::vector<uint8_t> CatalogueFile(const Catalogue& catalogue) {
  std::u16string text = u"[Install]\r\nInstallFolderName=Tonvex\r\n[USB_VID_PID]\r\n";
  for (size_t i = 0; i < catalogue.Names.size(); ++i) {
    text += tonvex::DecimalText(i + 1) + u"=" + catalogue.Names[i] + u"," + catalogue.Codes[i] + u"\r\n";
  }
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    // The low byte goes first, as the FF FE mark announces: the letter A, 0x0041, becomes 41 00.
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

void CatalogueLoadFromIni(benchmark::State& state) {
  const auto& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
  tonvex::bench::ScratchFolder folder;
  BenchMachine machine;
  const std::u16string path = folder.File("AudioConfig.cfg");
  machine.files.WriteWholeFile(path, CatalogueFile(catalogue));
  CDeviceIdMgr ids(machine.platform);
  // One untimed load proves that the file is read whole: the result must be 0 and the number of
  // IDs that of the catalogue.
  if (ids.LoadFromIni(path, tonvex::config::kDeviceIdSection) != 0 || ids.ids().size() != catalogue.Names.size()) {
    state.SkipWithError("the catalogue file does not load whole");
    return;
  }
  // Loads into the same manager each time, so what is timed is a repeated load and not the first
  // one.
  for (auto _ : state) benchmark::DoNotOptimize(ids.LoadFromIni(path, tonvex::config::kDeviceIdSection));
  // Counts entries and not loads, which makes the rates of different sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CatalogueLoadFromRegistry(benchmark::State& state) {
  const auto& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
  BenchMachine machine;
  {
    // Values are named 1, 2, 3 and hold name and code with a comma between, the same content as
    // the file's lines. The block ends the key handle's life before the first load.
    auto group = machine.platform.Registry.CreateKey(
        tonvex::Hive::LocalMachine,
        std::u16string(tonvex::config::kDeviceIdGroupParent) + std::u16string(tonvex::config::kUsbDeviceIdGroup));
    for (size_t i = 0; i < catalogue.Names.size(); ++i) {
      group.Key->SetValue(tonvex::DecimalText(i + 1),
                          tonvex::RegValue::FromString(catalogue.Names[i] + u"," + catalogue.Codes[i]));
    }
  }
  CDeviceIdMgr ids(machine.platform);
  if (ids.LoadFromRegistry(tonvex::config::kUsbDeviceIdGroup) != 0 || ids.ids().size() != catalogue.Names.size()) {
    state.SkipWithError("the registry group does not load whole");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ids.LoadFromRegistry(tonvex::config::kUsbDeviceIdGroup));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// cbc_decrypt calls its cipher with an untyped context, while des_decrypt takes a des_ctx; this
// function has the expected signature and casts only the context, not the function pointer.
void DesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// The anchor: what any reader of the catalogue must do with its codes. Each code
// is decoded from base64, decrypted (CBC from a zero vector under the catalogue
// key, set once), its padding checked and removed, and compared with its name.
void CatalogueRawDecode(benchmark::State& state) {
  const auto& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
  // Converted to bytes before the timing starts, since nettle works on bytes and the conversion is
  // not part of the anchor.
  std::vector<std::string> codes;
  std::vector<std::string> names;
  for (size_t i = 0; i < catalogue.Names.size(); ++i) {
    codes.push_back(tonvex::ToUtf8(catalogue.Codes[i]));
    names.push_back(tonvex::ToUtf8(catalogue.Names[i]));
  }
  const auto key = tonvex::config::DesKeyFromPassword(tonvex::config::CataloguePasswordBytes());
  std::array<uint8_t, 1024> plain{};
  size_t accepted = 0;
  for (auto _ : state) {
    des_ctx des;
    des_set_key(&des, key.data());
    // Reset in each pass, so the check after the loop sees the count of the last pass and not a
    // sum over all.
    accepted = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
      base64_decode_ctx base64;
      base64_decode_init(&base64);
      size_t length = plain.size();
      if (!base64_decode_update(&base64, &length, plain.data(), codes[i].size(), codes[i].data()) ||
          !base64_decode_final(&base64) || length == 0 || length % DES_BLOCK_SIZE != 0) {
        continue;
      }
      // A fresh zero vector for each code, because cbc_decrypt leaves the last cipher block in it
      // and the next code would then start from the wrong one.
      uint8_t iv[DES_BLOCK_SIZE] = {};
      cbc_decrypt(&des, &DesDecryptBlocks, DES_BLOCK_SIZE, iv, length, plain.data(), plain.data());
      const uint8_t pad = plain[length - 1];
      // The pad length is checked before it is used as an offset; length is at least one block
      // here, so subtracting it cannot pass the start. A 27-byte name fills 32 bytes with five
      // bytes of value 5.
      if (pad == 0 || pad > DES_BLOCK_SIZE ||
          !std::all_of(plain.begin() + (length - pad), plain.begin() + length, [pad](uint8_t b) { return b == pad; })) {
        continue;
      }
      length -= pad;
      // The lengths are compared first, so memcmp reads no further than the name reaches.
      if (length == names[i].size() && std::memcmp(plain.data(), names[i].data(), length) == 0) ++accepted;
    }
    benchmark::DoNotOptimize(accepted);
  }
  if (accepted != codes.size()) state.SkipWithError("the raw decode rejects codes the catalogue accepts");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CatalogueMatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto& catalogue = CatalogueOf(count);
  tonvex::config::DeviceIdMap ids;
  for (size_t i = 0; i < catalogue.Names.size(); ++i) ids.emplace_back(catalogue.Names[i], catalogue.Codes[i]);
  // The last pattern's device, and one that matches nothing (a full walk each).
  const std::u16string last = u"usb\\vid_" + Pattern(count - 1).substr(8, 4) + u"&pid_5642&mi_00";
  // FFFF is never made here, as the largest entry is 9999, or 270F. With equal lengths the ID
  // cannot be turned down by its length alone.
  const std::u16string none = u"USB\\VID_FFFF&PID_FFFF&MI_00";  // the patterns' length
  if (!tonvex::config::MatchDeviceId(ids, last) || tonvex::config::MatchDeviceId(ids, none)) {
    state.SkipWithError("the IDs do not match as meant");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tonvex::config::MatchDeviceId(ids, last));
    benchmark::DoNotOptimize(tonvex::config::MatchDeviceId(ids, none));
  }
  // Two lookups in each iteration, so an item here is one lookup and not one pattern.
  state.SetItemsProcessed(state.iterations() * 2);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  // Each size becomes the range(0) that the benchmarks read as their number of entries.
  for (int size : kSizes) bench->Arg(size);
  bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(CatalogueLoadFromIni)->Apply(Sizes);
BENCHMARK(CatalogueLoadFromRegistry)->Apply(Sizes);
BENCHMARK(CatalogueRawDecode)->Apply(Sizes);
BENCHMARK(CatalogueMatch)->Apply(Sizes);

}  // namespace
