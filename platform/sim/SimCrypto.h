#pragma once
// DES as the enhanced provider runs it for an imported plaintext key, over nettle:
// CBC from an all-zero vector, the chaining carried from one call to the next on
// the same key until a final call, which adds or checks and removes PKCS#5 padding
// and starts the chain afresh.

#include "platform/Crypto.h"

namespace tonvex::sim {

class SimCrypto : public Crypto {
 public:
  std::unique_ptr<CryptoContext> AcquireContext() override;

  // Fault injection: the provider cannot be acquired, or refuses key imports.
  void FailAcquireContext(bool fail) { failAcquire_ = fail; }
  void FailImportKey(bool fail) { failImport_ = fail; }

 private:
  bool failAcquire_ = false;
  bool failImport_ = false;
};

}  // namespace tonvex::sim
