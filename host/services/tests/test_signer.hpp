// Makes minisign keys and signatures with libsodium, in the file formats the minisign tool
// writes, so tests can sign packages without a key on disk.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolmar::testing {

// The length macro counts the terminating NUL: three bytes need room for five characters, and the
// last is cut off to leave four.
inline std::string b64(const std::string& raw) {
  std::string out(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                    raw.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// Holds one key pair and one key id for its lifetime, so everything a signer produces belongs
// together and two signers are strangers to each other. Both the key file and the signature line
// carry the id, which lets a verifier see that a signature names another key.
class TestSigner {
 public:
  TestSigner() {
    // sodium_init is negative only on failure and gives 1 when it has run before, so many signers
    // can be made.
    if (sodium_init() < 0) throw std::runtime_error("sodium_init");
    crypto_sign_keypair(pk_.data(), sk_.data());
    randombytes_buf(key_id_.data(), key_id_.size());
  }

  // The two-line public key file.
  std::string public_key_file() const {
    // Two tag bytes, eight of key id and 32 of key make 42 bytes, which is 56 Base64 characters.
    std::string raw = "Ed";
    raw.append(reinterpret_cast<const char*>(key_id_.data()), key_id_.size());
    raw.append(reinterpret_cast<const char*>(pk_.data()), pk_.size());
    return "untrusted comment: minisign public key\n" + b64(raw) + "\n";
  }
  // As the configuration carries it.
  std::string public_key_setting() const { return b64(public_key_file()); }

  // The .minisig text; `prehashed` picks "ED" (BLAKE2b-512) over "Ed" (raw bytes).
  std::string sign(const std::vector<std::uint8_t>& data, const std::string& trusted_comment,
                   bool prehashed = true) const {
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    if (prehashed) {
      // The largest digest is 64 bytes, which is BLAKE2b-512. In this form the signature covers
      // the digest, not the package bytes.
      unsigned char digest[crypto_generichash_BYTES_MAX];
      crypto_generichash(digest, sizeof digest, data.data(), data.size(), nullptr, 0);
      crypto_sign_detached(sig.data(), nullptr, digest, sizeof digest, sk_.data());
    } else {
      crypto_sign_detached(sig.data(), nullptr, data.data(), data.size(), sk_.data());
    }
    // The tag must match the branch above, since it tells the verifier whether to hash first. With
    // the id and the 64-byte signature the line is 74 bytes before Base64.
    std::string line = prehashed ? "ED" : "Ed";
    line.append(reinterpret_cast<const char*>(key_id_.data()), key_id_.size());
    line.append(reinterpret_cast<const char*>(sig.data()), sig.size());

    // The second signature covers the first one followed by the trusted comment. This ties the
    // comment to the package: changing the comment breaks this signature while the first still
    // holds. The "trusted comment: " label is not part of what is signed.
    std::string global_input(reinterpret_cast<const char*>(sig.data()), sig.size());
    global_input += trusted_comment;
    std::array<unsigned char, crypto_sign_BYTES> global{};
    crypto_sign_detached(global.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(global_input.data()),
                         global_input.size(), sk_.data());
    return "untrusted comment: signature from minisign secret key\n" + b64(line) +
           "\ntrusted comment: " + trusted_comment + "\n" +
           b64(std::string(reinterpret_cast<const char*>(global.data()), global.size())) + "\n";
  }

 private:
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk_{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk_{};
  std::array<unsigned char, 8> key_id_{};
};

// The text passes through std::string, so a literal given here ends at its first NUL.
inline std::vector<std::uint8_t> bytes_of(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace tolmar::testing
