#pragma once
#include <string>

namespace backend {

// Random identifiers and one-way digests of the secrets the server must recognise but never keep in the clear
// (account secrets and session tickets). Both are high-entropy random texts made by the client or by us, so a
// fast keyed-free digest is enough: there is nothing to guess.
std::string RandomHex(size_t bytes);
std::string Digest(const std::string& text);
bool ConstantTimeEqual(const std::string& a, const std::string& b);

}  // namespace backend
