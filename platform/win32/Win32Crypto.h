#pragma once
// Crypto port over CryptoAPI's enhanced provider.

#include "platform/Crypto.h"

namespace tonvex::win32 {

class Win32Crypto final : public Crypto {
 public:
  std::unique_ptr<CryptoContext> AcquireContext() override;
};

}  // namespace tonvex::win32
