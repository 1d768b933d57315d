#include "gui/Exceptions.h"

#include "platform/Text.h"

namespace tonvex::gui {

Exception::Exception(std::u16string message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

}  // namespace tonvex::gui
