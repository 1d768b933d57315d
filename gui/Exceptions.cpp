/*
 * Stores each message as UTF-16 and converts it to UTF-8 once, so what() can return a lasting
 * pointer.
 */
#include "gui/Exceptions.h"

#include "platform/Text.h"

namespace tonvex::gui {

// Relies on message_ being declared before utf8_, since the parameter has been moved from by then.
Exception::Exception(std::u16string message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

std::u16string CannotOpenMessage(std::u16string_view path) {
  std::u16string message(u"Cannot open file \"");
  message += path;
  message += u"\"";
  return message;
}

}  // namespace tonvex::gui
