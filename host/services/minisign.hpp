// Verification of minisign signatures (Ed25519; prehashed "ED" over BLAKE2b-512 or legacy "Ed"
// over the raw bytes), with the signed trusted comment checked too.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tolmar::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// Reads the two-line public key file (untrusted comment, then the key line), or the Base64 of
// that file as the configuration carries it, or the bare key line. Throws on malformed input.
PublicKey parse_public_key(const std::string& text);

// Checks the signature file's text against `data`: algorithm, key id, the signature itself and
// the global signature over signature + trusted comment. Returns the trusted comment (without
// "trusted comment: "). Throws with a clear reason when anything does not verify.
std::string verify(const PublicKey& key, std::span<const std::uint8_t> data,
                   const std::string& signature_text);

// Base64 (standard alphabet, padded); throws on malformed input.
std::string base64_decode(const std::string& text);

}  // namespace tolmar::minisign
