/*
 * Tests SetListenToDevice, which switches listening on or off in the registry for every capture
 * endpoint whose identity names the given USB IDs. The main check compares snapshots of everything
 * below SOFTWARE before and after a call, so a stray write or deletion anywhere in that tree fails
 * the test as surely as a missing value. The identity table uses a new machine for every row and
 * looks for one written value. The remaining tests cover refused writes and a registry without
 * endpoints.
 */
#include "device/audio/ListenToDevice.h"

#include <map>

#include "device/audio/tests/AudioFixture.h"
#include "platform/Text.h"

namespace tonvex::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Value = std::pair<RegType, Bytes>;
using Snapshot = std::map<std::u16string, Value>;  // "key path|value name" -> type and bytes

class ListenToDeviceTest : public AudioTest {
 protected:
  sim::SimRegistryModel& model = machine.RegistryModel();

  // Every value below HKLM\SOFTWARE, by its real path.
  Snapshot Take() const {
    Snapshot values;
    Collect(u"SOFTWARE", values);
    return values;
  }
  void Collect(const std::u16string& path, Snapshot& values) const {
    for (const auto& name : model.ValueNames(Hive::LocalMachine, path)) {
      // The name was listed a moment ago, so the value is there and can be dereferenced without a
      // check.
      const RegValue value = *model.GetValue(Hive::LocalMachine, path, name);
      values[path + u"|" + name] = {value.Type, value.Data};
    }
    for (const auto& key : model.SubKeyNames(Hive::LocalMachine, path)) Collect(path + u"\\" + key, values);
  }
  std::u16string PropertiesOf(size_t endpoint) {
    const std::u16string& id = sim.Endpoint(endpoint).Id;
    // The endpoint's key is named after the part of its id behind the last dot:
    // {0.0.1.00000000}.{case} is stored under {case}.
    return std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" + id.substr(id.rfind(u'.') + 1) +
           u"\\Properties";
  }
  // What changed from `before`: the values written, by path.
  Snapshot Changes(const Snapshot& before) const {
    Snapshot changed;
    for (const auto& [where, value] : Take()) {
      auto old = before.find(where);
      // A value counts as changed when it is new or when its type or its bytes differ, so a
      // rewrite with the same content does not show.
      if (old == before.end() || old->second != value) changed[where] = value;
    }
    for (const auto& [where, value] : before) {
      // Deleted values get a marked path that no expected snapshot contains, so a deletion cannot
      // go unnoticed.
      if (!Take().contains(where)) changed[where + u" (deleted)"] = value;
    }
    return changed;
  }
  static Snapshot Written(const std::vector<std::u16string>& properties, bool on) {
    const auto bytes = ListenToDeviceValue(on);
    const Value value{RegType::Binary, Bytes(bytes.begin(), bytes.end())};
    Snapshot expected;
    for (const auto& key : properties) {
      // Both values of an endpoint carry the same type and the same bytes.
      expected[key + u"|" + std::u16string(ListenToDeviceKey::ListenValue)] = value;
      expected[key + u"|" + std::u16string(ListenToDeviceKey::ListenValue4)] = value;
    }
    return expected;
  }
};

TEST_F(ListenToDeviceTest, TheValueIsABooleanPropertyOf16Bytes) {
  const Bytes on{0x0B, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
  const Bytes off{0x0B, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto a = ListenToDeviceValue(true), b = ListenToDeviceValue(false);
  EXPECT_EQ(Bytes(a.begin(), a.end()), on);
  EXPECT_EQ(Bytes(b.begin(), b.end()), off);
}

TEST_F(ListenToDeviceTest, IdsAreLowerCaseHexWithoutLeadingZeros) {
  struct Case {
    uint16_t Value;
    std::u16string text;
  };
  // The IDs are searched for as text inside the identity, and there 152 is found within pid_0152
  // with or without the zero. The number 0 must still give one digit, since an empty text would be
  // found in every identity.
  for (const Case& c : {Case{0x02AB, u"2ab"}, Case{0x3A7C, u"3a7c"}, Case{0x0152, u"152"}, Case{0, u"0"},
                        Case{0xF00D, u"f00d"}, Case{0x0010, u"10"}}) {
    EXPECT_EQ(ShortHex(c.Value), c.text);
  }
}

TEST_F(ListenToDeviceTest, EveryMatchingEndpointGetsBothValuesAndNothingElseChanges) {
  const auto first = sim.AddUsbMicrophone(MicVid, MicPid);
  // This endpoint has other IDs and stands between the two matching ones. It must stay unchanged,
  // and it must not end the walk.
  const auto other = sim.AddUsbMicrophone(0x1111, 0x2222);
  const auto second = sim.AddUsbMicrophone(MicVid, MicPid);
  (void)other;
  const std::vector<std::u16string> ours{PropertiesOf(first.Endpoint), PropertiesOf(second.Endpoint)};
  // Each pass reverses the one before. Repeating the same state would leave the bytes equal, and
  // the snapshots would then show no change to compare.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    const Snapshot before = Take();
    const uint32_t flushes = model.FlushCount();
    SetListenToDevice(machine.Platform().Registry, on ? 1 : 0, MicVid, MicPid);
    const Snapshot changed = Changes(before);
    EXPECT_EQ(changed, Written(ours, on));
    // Two flushes for the two matching endpoints, although four values are written.
    EXPECT_EQ(model.FlushCount(), flushes + 2);
  }
  EXPECT_FALSE(model.KeyExists(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\"
                                                   u"MMDevices"))
      << "the 64-bit view, not the program's own";
}

TEST_F(ListenToDeviceTest, TheIdentityMustNameBothIdsPastItsFirstCharacter) {
  struct Case {
    const char* name;
    std::optional<RegValue> Identity;
    bool Written;
  };
  const std::u16string path = u"{2}.\\\\?\\usb#vid_3a7c&pid_0152&mi_00#6&1&0&0000#{6994ad04}\\global";
  std::u16string longest(129, u'x');  // with its NUL 260 bytes: the buffer holds it
  // Eight characters are replaced by eight, so the length stays 129. The vendor ID starts at index
  // 1, the earliest place that counts.
  longest.replace(1, 8, u"3a7c 152");
  // One more character makes 262 bytes with the NUL, just over the 260 that fit.
  std::u16string tooLong = longest + u"y";
  // A match at index 0 does not count: a3a7c-152 is accepted, while 3a7c-152 is not. The search
  // respects case, so upper-case digits fail. The value must also be a plain or expandable string;
  // the same bytes stored as binary are refused.
  const Case cases[] = {
      {"the device's interface path", RegValue::FromString(path), true},
      {"both in the middle", RegValue::FromString(u"a3a7c-152"), true},
      {"the vendor at the very start", RegValue::FromString(u"3a7c-152"), false},
      {"the product at the very start", RegValue::FromString(u"152-3a7c"), false},
      {"the product only", RegValue::FromString(u"-0152"), false},
      {"upper-case digits", RegValue::FromString(u"\\\\?\\USB#VID_3A7C&PID_0152"), false},
      {"the longest identity that fits", RegValue::FromString(longest), true},
      {"an identity too long for the buffer", RegValue::FromString(tooLong), false},
      {"an expandable string", RegValue::FromString(path, RegType::ExpandString), true},
      {"raw bytes of the same text", RegValue{RegType::Binary, RegValue::FromString(path).Data}, false},
      {"a number", RegValue::FromDword(0x3A7C0152), false},
      {"an odd number of bytes", RegValue{RegType::String, Bytes{'x', 0, '3', 0, 'a', 0, '7'}}, false},
      {"no identity", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimMachine fresh;
    const size_t endpoint = fresh.Audio().AddEndpoint(
        {.Id = u"{0.0.1.00000000}.{case}", .FriendlyName = u"Microphone", .RegistryIdentity = c.Identity});
    (void)endpoint;
    SetListenToDevice(fresh.Platform().Registry, 1, MicVid, MicPid);
    const auto written = fresh.RegistryModel().GetValue(
        Hive::LocalMachine, std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\{case}\\Properties",
        ListenToDeviceKey::ListenValue);
    EXPECT_EQ(written.has_value(), c.Written);
  }
}

TEST_F(ListenToDeviceTest, WhatCannotBeWrittenIsPassedOver) {
  const auto first = sim.AddUsbMicrophone(MicVid, MicPid);
  const auto second = sim.AddUsbMicrophone(MicVid, MicPid);
  // The two failures are used up on the first endpoint, so the second one is written only if the
  // walk goes on after a refusal.
  model.FailWrites(RegResult::AccessDenied, 2);  // both values of the first endpoint
  SetListenToDevice(machine.Platform().Registry, 1, MicVid, MicPid);
  const auto value = [&](const sim::SimMicrophone& mic) {
    return model.GetValue(Hive::LocalMachine, PropertiesOf(mic.Endpoint), ListenToDeviceKey::ListenValue4);
  };
  EXPECT_FALSE(value(first));
  EXPECT_TRUE(value(second));
}

TEST_F(ListenToDeviceTest, NoEndpointListNoHarm) {
  const Snapshot before = Take();
  // No endpoint was added, so there is nothing to match, and the call must not create keys or
  // values of its own.
  SetListenToDevice(machine.Platform().Registry, 1, MicVid, MicPid);
  EXPECT_TRUE(Changes(before).empty());
}

}  // namespace
}  // namespace tonvex::test
