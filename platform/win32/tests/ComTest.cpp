// The COM owners against real COM objects: every reference an owner took is
// given back, task memory and property values are freed once, and the
// apartment is left only when it was entered.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/win32/Com.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

// The object's reference count, read without changing it.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

IStream* NewStream() {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return stream;
}

// What happens to a stream owned by one owner (holding one reference, beside
// the test's own) while a step runs; `After` is the count once the owner is gone.
struct OwnerStep {
  const char* name;
  std::function<void(ComInterface<IStream>& owner, IStream* stream)> Run;
  ULONG After;
};

TEST(ComInterfaceTest, EveryReferenceTakenIsGivenBack) {
  const OwnerStep steps[] = {
      {"nothing", [](ComInterface<IStream>&, IStream*) {}, 1},
      {"copy",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IStream> copy(owner);
         EXPECT_EQ(References(stream), 3u);
       },
       1},
      {"copy onto one that holds another",
       [](ComInterface<IStream>& owner, IStream* stream) {
         IStream* other = NewStream();
         other->AddRef();
         ComInterface<IStream> target;
         target.Attach(other);
         target = owner;
         EXPECT_EQ(References(other), 1u);
         EXPECT_EQ(References(stream), 3u);
         EXPECT_EQ(other->Release(), 0u);
       },
       1},
      {"copy onto itself",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IStream>& same = owner;
         owner = same;
         EXPECT_EQ(owner.Get(), stream);
         EXPECT_EQ(References(stream), 2u);
       },
       1},
      {"move",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IStream> moved(std::move(owner));
         EXPECT_FALSE(owner);
         EXPECT_EQ(References(stream), 2u);
       },
       1},
      {"move onto itself",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IStream>& same = owner;
         owner = std::move(same);
         EXPECT_EQ(References(stream), 2u);
       },
       1},
      {"query an interface it has",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IUnknown> unknown;
         EXPECT_EQ(owner.QueryInterface(unknown), S_OK);
         ASSERT_TRUE(unknown);
         EXPECT_EQ(References(stream), 3u);
         // Filled again: the first answer's reference goes before the second comes.
         EXPECT_EQ(owner.QueryInterface(unknown), S_OK);
         EXPECT_EQ(References(stream), 3u);
         // An empty owner has nothing to ask, and the answer it gives leaves nothing behind.
         ComInterface<IStream> empty;
         EXPECT_EQ(empty.QueryInterface(unknown), E_POINTER);
         EXPECT_FALSE(unknown);
         EXPECT_EQ(References(stream), 2u);
       },
       1},
      {"query an interface it lacks",
       [](ComInterface<IStream>& owner, IStream* stream) {
         ComInterface<IMMDeviceEnumerator> enumerator;
         EXPECT_EQ(owner.QueryInterface(enumerator), E_NOINTERFACE);
         EXPECT_FALSE(enumerator);
         EXPECT_EQ(References(stream), 2u);
       },
       1},
      {"put",
       [](ComInterface<IStream>& owner, IStream* stream) {
         IStream** slot = owner.Put();
         EXPECT_EQ(*slot, nullptr);
         EXPECT_EQ(References(stream), 1u);
       },
       1},
      {"reset",
       [](ComInterface<IStream>& owner, IStream* stream) {
         owner.Reset();
         EXPECT_EQ(References(stream), 1u);
         owner.Reset();
       },
       1},
      {"detach",
       [](ComInterface<IStream>& owner, IStream* stream) { EXPECT_EQ(owner.Detach(), stream); },
       2},
  };
  for (const OwnerStep& step : steps) {
    SCOPED_TRACE(step.name);
    IStream* stream = NewStream();
    ASSERT_TRUE(stream);
    stream->AddRef();
    {
      ComInterface<IStream> owner;
      owner.Attach(stream);
      step.Run(owner, stream);
    }
    EXPECT_EQ(References(stream), step.After);
    while (stream->Release() != 0) {
    }
  }
}

TEST(ComInterfaceTest, DeviceEnumeratorIsCreatedAndReleased) {
  ComApartment apartment;
  ASSERT_TRUE(apartment.Entered());
  IUnknown* witness = nullptr;
  ULONG created = 0;
  {
    ComInterface<IMMDeviceEnumerator> enumerator;
    ASSERT_EQ(CreateComInstance(__uuidof(MMDeviceEnumerator), CLSCTX_ALL, enumerator), S_OK);
    ASSERT_TRUE(enumerator);
    witness = enumerator.Get();
    witness->AddRef();
    created = References(witness);

    ComInterface<IUnknown> unknown;
    ASSERT_EQ(enumerator.QueryInterface(unknown), S_OK);
    ComInterface<IMMDeviceEnumerator> again;
    ASSERT_EQ(unknown.QueryInterface(again), S_OK);
    EXPECT_EQ(again.Get(), enumerator.Get());
    EXPECT_EQ(References(witness), created + 2);
  }
  EXPECT_EQ(References(witness), created - 1);
  witness->Release();
}

// Counts the task allocator's blocks while registered, so a test sees what
// was allocated and whether it was freed.
class MallocSpy final : public IMallocSpy {
 public:
  bool Live(const void* block) {
    std::lock_guard lock(mutex_);
    return live_.count(block) != 0;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IMallocSpy)) {
      *out = static_cast<IMallocSpy*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // One object for the whole run: COM may hold it a little past revoking.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T bytes) override { return bytes; }
  void* STDMETHODCALLTYPE PostAlloc(void* block) override {
    Add(block);
    return block;
  }
  void* STDMETHODCALLTYPE PreFree(void* block, BOOL spied) override {
    if (spied) Remove(block);
    return block;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T bytes, void** newRequest, BOOL spied) override {
    if (spied) Remove(block);
    *newRequest = block;
    return bytes;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL) override {
    Add(block);
    return block;
  }
  void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T bytes, BOOL) override { return bytes; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int allocated) override { return allocated; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

 private:
  void Add(const void* block) {
    if (block == nullptr) return;
    std::lock_guard lock(mutex_);
    live_.insert(block);
  }
  void Remove(const void* block) {
    std::lock_guard lock(mutex_);
    live_.erase(block);
  }
  std::mutex mutex_;
  std::set<const void*> live_;
};

class TaskMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoRegisterMallocSpy(&Spy()), S_OK); }
  // Refused while a block allocated under the spy is still there: nothing the owners had may be left.
  void TearDown() override { EXPECT_EQ(CoRevokeMallocSpy(), S_OK); }
  static MallocSpy& Spy() {
    static MallocSpy spy;
    return spy;
  }
};

TEST_F(TaskMemoryTest, TextOfAGuidIsFreedOnce) {
  CoTaskMemory<wchar_t> text;
  ASSERT_EQ(StringFromCLSID(__uuidof(MMDeviceEnumerator), text.Put()), S_OK);
  const wchar_t* first = text.Get();
  EXPECT_TRUE(Spy().Live(first));
  EXPECT_EQ(std::wstring(first), L"{BCDE0395-E52F-467C-8E3D-C4579291692E}");

  // Filled again: the first block is freed before the call writes the second
  // (which may well get the same address).
  wchar_t** slot = text.Put();
  EXPECT_FALSE(Spy().Live(first));
  EXPECT_EQ(*slot, nullptr);
  ASSERT_EQ(StringFromCLSID(__uuidof(IMMDeviceEnumerator), slot), S_OK);
  const wchar_t* second = text.Get();
  EXPECT_TRUE(Spy().Live(second));

  wchar_t* detached = text.Detach();
  EXPECT_EQ(detached, second);
  text.Reset();
  EXPECT_TRUE(Spy().Live(second)) << "a detached block is the caller's";
  CoTaskMemFree(detached);
  EXPECT_FALSE(Spy().Live(second));
}

// A friendly-name style key of our own for the memory store.
constexpr PROPERTYKEY kNameKey{{0x6d3f0a21, 0x5c4e, 0x4b8f, {0x9a, 0x10, 0x42, 0x7e, 0x31, 0xc5, 0x88, 0x02}}, 14};

TEST_F(TaskMemoryTest, PropertyValuesAreClearedWhenRefilledAndWhenGone) {
  ComInterface<IPropertyStore> store;
  ASSERT_EQ(PSCreateMemoryPropertyStore(__uuidof(IPropertyStore), store.PutVoid()), S_OK);
  {
    PropVariant name;
    PROPVARIANT* value = name.Put();
    const std::wstring text = L"Microphone (USB Audio)";
    value->vt = VT_LPWSTR;
    value->pwszVal = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    ASSERT_TRUE(value->pwszVal);
    text.copy(value->pwszVal, text.size());
    value->pwszVal[text.size()] = 0;
    ASSERT_EQ(store->SetValue(kNameKey, name.Get()), S_OK);
  }

  const void* first = nullptr;
  {
    PropVariant read;
    ASSERT_EQ(store->GetValue(kNameKey, read.Put()), S_OK);
    EXPECT_EQ(read.Text(), u"Microphone (USB Audio)");
    first = read.Get().pwszVal;
    EXPECT_TRUE(Spy().Live(first));

    PROPVARIANT* slot = read.Put();
    EXPECT_FALSE(Spy().Live(first)) << "the first copy is cleared before the second is read";
    EXPECT_EQ(slot->vt, VT_EMPTY);
    ASSERT_EQ(store->GetValue(kNameKey, slot), S_OK);
    first = read.Get().pwszVal;
    EXPECT_TRUE(Spy().Live(first));
  }
  EXPECT_FALSE(Spy().Live(first));

  // A value of another type, or none, has no text.
  PropVariant number;
  number.Put()->vt = VT_UI4;
  EXPECT_EQ(number.Text(), std::nullopt);
  PropVariant missing;
  const PROPERTYKEY unknownKey{kNameKey.fmtid, 15};
  ASSERT_EQ(store->GetValue(unknownKey, missing.Put()), S_OK);
  EXPECT_EQ(missing.Get().vt, VT_EMPTY);
  EXPECT_EQ(missing.Text(), std::nullopt);
}

// Whether the thread is in a COM apartment of `model` now: CoInitializeEx
// answers S_FALSE when it is, S_OK when it was in none. The probe leaves the
// count as it found it.
HRESULT Probe(DWORD model) {
  const HRESULT result = CoInitializeEx(nullptr, model);
  if (SUCCEEDED(result)) CoUninitialize();
  return result;
}

struct NestedApartments {
  const char* name;
  DWORD Outer;
  DWORD Inner;
  HRESULT InnerResult;
};

TEST(ComApartmentTest, LeavesOnlyWhatItEntered) {
  const NestedApartments cases[] = {
      {"apartment in apartment", COINIT_APARTMENTTHREADED, COINIT_APARTMENTTHREADED, S_FALSE},
      {"multithreaded in multithreaded", COINIT_MULTITHREADED, COINIT_MULTITHREADED, S_FALSE},
      {"multithreaded in apartment", COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED, RPC_E_CHANGED_MODE},
      {"apartment in multithreaded", COINIT_MULTITHREADED, COINIT_APARTMENTTHREADED, RPC_E_CHANGED_MODE},
  };
  for (const NestedApartments& c : cases) {
    SCOPED_TRACE(c.name);
    struct Seen {
      HRESULT Outer = E_FAIL, Inner = E_FAIL, AfterInner = E_FAIL, AfterOuter = E_FAIL;
      bool InnerEntered = false;
    } seen;
    // A thread of its own, which starts outside every apartment.
    std::thread([&] {
      {
        ComApartment outer(c.Outer);
        seen.Outer = outer.Result();
        {
          ComApartment inner(c.Inner);
          seen.Inner = inner.Result();
          seen.InnerEntered = inner.Entered();
        }
        seen.AfterInner = Probe(c.Outer);
      }
      seen.AfterOuter = Probe(c.Outer);
    }).join();
    EXPECT_EQ(seen.Outer, S_OK);
    EXPECT_EQ(seen.Inner, c.InnerResult);
    EXPECT_EQ(seen.InnerEntered, c.InnerResult == S_FALSE);
    EXPECT_EQ(seen.AfterInner, S_FALSE) << "the outer apartment is still there";
    EXPECT_EQ(seen.AfterOuter, S_OK) << "the thread is out of every apartment";
  }
}

}  // namespace
}  // namespace tonvex::win32
