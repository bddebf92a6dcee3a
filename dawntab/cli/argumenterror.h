#pragma once
// A wrong argument ends the run with one line on standard error naming it.

#include <string>

// Exit status of a wrong argument, as the usual option conventions have it.
constexpr int kUsageStatus = 2;
[[noreturn]] void argumenterror(const std::string& message);
