#pragma once

#include <functional>
#include <string>
#include <utility>

#include "json.h"

namespace shell {

// What a command answers: a JSON value, or an error text that rejects the
// page's promise.
class Result {
 public:
  static Result ok(Json value = nullptr) { return Result(std::move(value), {}, true); }
  static Result error(std::string message) { return Result(nullptr, std::move(message), false); }

  bool is_ok() const { return ok_; }
  const Json& value() const { return value_; }
  const std::string& error_text() const { return error_; }

 private:
  Result(Json value, std::string error, bool ok)
      : value_(std::move(value)), error_(std::move(error)), ok_(ok) {}
  Json value_;
  std::string error_;
  bool ok_;
};

// Commands answer through a reply that is called exactly once, either at
// once or later (a dialog answers when the user closes it).
using Reply = std::function<void(Result)>;

}  // namespace shell
