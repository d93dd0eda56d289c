#pragma once

#include <exception>
#include <optional>
#include <string>

#include "app.h"

namespace shell {

// The shell's argument error: names the argument and the command.
std::string invalid_args(const std::string& command, const std::string& arg, const std::string& why);

// The error a command answers with when its work met a fault it did not
// catch (a value it cannot write out, memory).
std::string command_failed(const std::exception& fault);

// Reads a named argument of the call's JSON object as T. On a missing or
// malformed argument it answers the invocation with the argument error and
// returns nothing, so the command does not run.
template <typename T>
std::optional<T> arg(Invocation& inv, const std::string& name) {
  if (!inv.args.is_object() || !inv.args.contains(name)) {
    inv.reply(Result::error(invalid_args(inv.command, name, "missing field `" + name + "`")));
    return std::nullopt;
  }
  try {
    return inv.args.at(name).get<T>();
  } catch (const std::exception& e) {
    inv.reply(Result::error(invalid_args(inv.command, name, e.what())));
    return std::nullopt;
  }
}

// An optional argument: absent or null gives the fallback.
template <typename T>
std::optional<T> arg_or(Invocation& inv, const std::string& name, T fallback) {
  if (!inv.args.is_object() || !inv.args.contains(name) || inv.args.at(name).is_null()) return fallback;
  return arg<T>(inv, name);
}

}  // namespace shell
