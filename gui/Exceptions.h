#pragma once
// The window library's errors. Like the platform's, they are exceptions that
// reach the application's standard error box unless a caller catches them.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tonvex::gui {

// The platform's base exception class: a message and nothing else.
class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  const std::u16string& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

// Text that is not an integer ("'%s' is not a valid integer value").
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The library's file error: a file that cannot be opened, read or decoded.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened or read ("Cannot open file \"%s\"").
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// The open error's text for a path: Cannot open file "path".
std::u16string CannotOpenMessage(std::u16string_view path);

// A file that was read but holds no picture the library can decode.
class EInvalidGraphic : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A component that cannot be added: a form already has one of its name
// ("A component named %s already exists").
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// A window or menu the backend could not create.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace tonvex::gui
