#include "platform/win32/Com.h"

#include "platform/win32/WideText.h"

namespace tonvex::win32 {

PropVariant::PropVariant() { PropVariantInit(&value_); }

PropVariant::~PropVariant() { PropVariantClear(&value_); }

PROPVARIANT* PropVariant::Put() {
  Clear();
  return &value_;
}

void PropVariant::Clear() {
  PropVariantClear(&value_);
  // A type the clear refuses is left as it was: start afresh all the same.
  PropVariantInit(&value_);
}

std::optional<std::u16string> PropVariant::Text() const {
  if (value_.vt != VT_LPWSTR) return std::nullopt;
  if (value_.pwszVal == nullptr) return std::u16string();
  return FromWide(value_.pwszVal);
}

ComApartment::ComApartment(DWORD model) : result_(CoInitializeEx(nullptr, model)) {}

ComApartment::~ComApartment() {
  if (Entered()) CoUninitialize();
}

}  // namespace tonvex::win32
