/*
 * Binds the port objects into one Platform; platform_ is declared last, after all of them.
 */
#include "platform/win32/Win32Platform.h"

namespace tonvex::win32 {

Win32Platform::Win32Platform()
    : platform_{environment_, files_, profile_, registry_, crypto_,
                devices_.Devices(), devices_.Hid(), devices_.Control(), windows_, audio_, services_} {}

}  // namespace tonvex::win32
