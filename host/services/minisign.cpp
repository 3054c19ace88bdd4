/*
 * Parses minisign public keys and checks signature files with libsodium. verify() goes through
 * fixed stages, each throwing on failure: the four-line layout, Base64 and lengths, algorithm, key
 * id, the signature over the data, and last the signature over the trusted comment. The comment is
 * returned only after both signatures hold.
 */
#include "services/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tolmar::minisign {
namespace {

constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::string_view kUntrustedPrefix = "untrusted comment:";

// Must run before other libsodium calls. Repeating it is harmless: sodium_init then returns 1, and
// only a negative result is a failure.
void init_sodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return s.substr(start);
}

// Empty lines at the end are dropped, so extra newlines do not upset the line count in verify().
// Empty lines in between are kept and do count.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::string base64_decode(const std::string& text) {
  init_sodium();
  const std::string input = trim(text);
  // The input length is ample room, as four characters yield at most three bytes.
  std::string out(input.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Line breaks inside the text are skipped. Decoding stops at the first foreign character, so the
  // end is compared too, or trailing rubbish would go unnoticed.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), input.data(),
                        input.size(), "\n\r", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != input.data() + input.size())
    throw std::runtime_error("malformed Base64 text");
  out.resize(length);
  return out;
}

PublicKey parse_public_key(const std::string& text) {
  std::string key_line = trim(text);
  const auto lines = lines_of(key_line);
  // A bare key line starts with "RW", the Base64 form of the leading bytes "Ed". A single line
  // with another start is decoded and parsed again; each decoding shortens the text, so the
  // recursion ends.
  if (lines.size() >= 2 && lines[0].rfind(kUntrustedPrefix, 0) == 0) {
    key_line = trim(lines[1]);
  } else if (lines.size() == 1 && key_line.rfind("RW", 0) != 0) {
    // The configuration carries the whole two-line file as Base64.
    return parse_public_key(base64_decode(key_line));
  }
  const std::string raw = base64_decode(key_line);
  // 2 bytes of algorithm, 8 of key id and 32 of key make 42, hence the offsets 2 and 10 below.
  if (raw.size() != 42 || raw.compare(0, 2, "Ed") != 0)
    throw std::runtime_error("malformed minisign public key");
  PublicKey key;
  std::memcpy(key.key_id.data(), raw.data() + 2, 8);
  std::memcpy(key.key.data(), raw.data() + 10, 32);
  return key;
}

std::string verify(const PublicKey& key, std::span<const std::uint8_t> data,
                   const std::string& signature_text) {
  init_sodium();
  const auto lines = lines_of(signature_text);
  if (lines.size() != 4 || lines[0].rfind(kUntrustedPrefix, 0) != 0 ||
      lines[2].rfind(kTrustedPrefix, 0) != 0)
    throw std::runtime_error("malformed signature: expected the four lines of a minisign file");

  std::string sig;
  std::string global;
  try {
    sig = base64_decode(lines[1]);
    global = base64_decode(lines[3]);
  } catch (const std::exception&) {
    throw std::runtime_error("malformed signature: bad Base64");
  }
  // The first blob is 2 bytes of algorithm, 8 of key id and a 64-byte signature, 74 in all; the
  // second is a bare signature.
  if (sig.size() != 74 || global.size() != crypto_sign_BYTES)
    throw std::runtime_error("malformed signature: wrong length");

  const std::string algorithm = sig.substr(0, 2);
  if (algorithm != "ED" && algorithm != "Ed")
    throw std::runtime_error("unsupported signature algorithm");
  // Tested first so that a wrong key is not reported as altered data.
  if (std::memcmp(sig.data() + 2, key.key_id.data(), 8) != 0)
    throw std::runtime_error("signature was made with another key than the configured one");

  const auto* signature = reinterpret_cast<const unsigned char*>(sig.data() + 10);
  int rc;
  if (algorithm == "ED") {
    // The full 64 bytes are needed: BLAKE2b mixes the output length into the hash, so a shorter
    // digest is not a prefix of this one.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, data.data(), data.size(), nullptr, 0);
    rc = crypto_sign_verify_detached(signature, digest, sizeof digest, key.key.data());
  } else {
    rc = crypto_sign_verify_detached(signature, data.data(), data.size(), key.key.data());
  }
  if (rc != 0) throw std::runtime_error("signature verification failed: the package was altered");

  const std::string comment = lines[2].substr(kTrustedPrefix.size());
  // The second signature covers the first one's 64 bytes followed by the comment without its
  // prefix. This ties the comment to this signature, so one taken from another file fails.
  std::string signed_part(sig.data() + 10, 64);
  signed_part += comment;
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.data()),
                                  reinterpret_cast<const unsigned char*>(signed_part.data()),
                                  signed_part.size(), key.key.data()) != 0)
    throw std::runtime_error("signature verification failed: the trusted comment was altered");
  return comment;
}

}  // namespace tolmar::minisign
