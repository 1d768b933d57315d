// The catalogue on a large scale: loading a section of many entries (INI engine
// and one DES decryption per entry) and matching IDs against many patterns.

#include <benchmark/benchmark.h>

#include <string>

#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"
#include "platform/Text.h"
#include "platform/sim/SimMachine.h"

namespace {

using tonvex::config::CDeviceIdMgr;

std::u16string Pattern(int n) {
  const char16_t* hex = u"0123456789ABCDEF";
  std::u16string id = u"USB\\VID_1234&PID_";
  for (int shift = 12; shift >= 4; shift -= 4) id.push_back(hex[(n >> shift) & 0xF]);
  return id + u"X&MI_00";
}

// An AudioConfig.cfg whose USB_VID_PID section holds `count` entries (UTF-16LE).
std::u16string WriteCatalogue(tonvex::sim::SimMachine& machine, int count) {
  std::u16string text = u"[Install]\r\nInstallFolderName=Tonvex\r\n[USB_VID_PID]\r\n";
  for (int n = 0; n < count; ++n) {
    const std::u16string name = Pattern(n);
    text += u"Device" + tonvex::DecimalText(n) + u"=" + name + u"," +
            *tonvex::config::EncodeValue(machine.platform().crypto, name, tonvex::config::CataloguePasswordBytes()) +
            u"\r\n";
  }
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  tonvex::AppendUtf16Le(bytes, text);
  const std::u16string path = u"C:\\AudioConfig.cfg";
  machine.platform().files.WriteWholeFile(path, bytes);
  return path;
}

void BM_LoadFromIni(benchmark::State& state) {
  tonvex::sim::SimMachine machine;
  const std::u16string path = WriteCatalogue(machine, static_cast<int>(state.range(0)));
  CDeviceIdMgr catalogue(machine.platform());
  for (auto _ : state) {
    benchmark::DoNotOptimize(catalogue.LoadFromIni(path, tonvex::config::kDeviceIdSection));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFromIni)->Arg(100)->Arg(2000);

void BM_Match(benchmark::State& state) {
  tonvex::sim::SimMachine machine;
  const int count = static_cast<int>(state.range(0));
  const std::u16string path = WriteCatalogue(machine, count);
  CDeviceIdMgr catalogue(machine.platform());
  catalogue.LoadFromIni(path, tonvex::config::kDeviceIdSection);
  // The last pattern's device, and one that matches nothing (a full walk each).
  const std::u16string last = u"usb\\vid_1234&pid_" + Pattern(count - 1).substr(17, 3) + u"7&mi_00";
  const std::u16string none = u"USB\\VID_FFFF&PID_FFFF&MI_00";
  for (auto _ : state) {
    benchmark::DoNotOptimize(catalogue.Match(last));
    benchmark::DoNotOptimize(catalogue.Match(none));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Match)->Arg(100)->Arg(2000);

}  // namespace
