/*
 * Signs data with keys made on the spot and checks that minisign::verify accepts what is genuine
 * and names the right reason for what is not. TestSigner supplies the public key in its several
 * forms and the four-line signature text. The refusal tests take one good signature apart, change
 * a single line or field, and compare the error's text. The last test runs the real minisign
 * program, when it is installed, so that the verifier is not measured only against this project's
 * own signer.
 */
#include "services/minisign.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "services/tests/temp_dir.hpp"
#include "services/tests/test_signer.hpp"

namespace tolmar {
namespace {

using testing::b64;
using testing::bytes_of;
using testing::TestSigner;

// The literal is in two parts because a hex escape takes in every hex digit that follows: in
// "\x7fELF" the E would join the escape.
const auto kPackage = bytes_of(
    "\x7f"
    "ELF pretend program");
constexpr const char* kComment = "zevozad-tolmar 1.2.0 linux-x86_64";

// An accepted signature gives "", in which no reason can be found, so a wrongly accepted case
// fails. Exceptions other than std::runtime_error pass through and fail the test as well.
std::string error_of(const minisign::PublicKey& key, const std::vector<std::uint8_t>& data,
                     const std::string& signature) {
  try {
    minisign::verify(key, data, signature);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(Minisign, AcceptsBothFormsAndReturnsTheTrustedComment) {
  TestSigner signer;
  const auto key = minisign::parse_public_key(signer.public_key_setting());
  for (bool prehashed : {true, false}) {
    const auto sig = signer.sign(kPackage, kComment, prehashed);
    EXPECT_EQ(minisign::verify(key, kPackage, sig), kComment) << prehashed;
  }
  // The key may also come as the file's text or as the bare key line.
  EXPECT_EQ(minisign::parse_public_key(signer.public_key_file()).key, key.key);
  const auto file = signer.public_key_file();
  // Cutting after the first newline drops the comment line and leaves the Base64 line with its own
  // newline.
  const auto line = file.substr(file.find('\n') + 1);
  EXPECT_EQ(minisign::parse_public_key(line).key, key.key);
}

TEST(Minisign, RefusesWhatDoesNotVerify) {
  // Each signer draws its own key pair and key id, so the two differ in both.
  TestSigner signer, stranger;
  const auto key = minisign::parse_public_key(signer.public_key_setting());
  const auto good = signer.sign(kPackage, kComment);

  auto tampered = kPackage;
  // Flips the lowest bit of the last byte, 'm' to 'l', so the length stays the same.
  tampered.back() ^= 1;
  // In order: the untrusted comment, the signature line, the trusted comment and the global
  // signature.
  std::string lines[4];
  {
    std::istringstream in(good);
    for (auto& l : lines) std::getline(in, l);
  }
  // Rebuilds the text with one line exchanged, so a case differs from the good signature in that
  // line alone.
  const auto with_line = [&](int index, const std::string& text) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += (i == index ? text : lines[i]) + "\n";
    return out;
  };
  // Same key id as ours, but another secret key: the signature itself must fail.
  auto forged_raw = minisign::base64_decode(
      stranger.sign(kPackage, kComment).substr(good.find('\n') + 1, lines[1].size()));
  const auto our_raw = minisign::base64_decode(lines[1]);
  // Bytes 0 and 1 hold the algorithm tag, 2 to 9 the key id, and the signature follows. With only
  // the id overwritten, the key lookup passes and the check of the signature has to catch it.
  forged_raw.replace(2, 8, our_raw.substr(2, 8));

  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::string signature;
    const char* reason;
  };
  // The reasons tell which check refused. In "three lines" the search starts two characters before
  // the end, which skips the final newline and finds the one that closes the third line. The tag
  // cases keep the key id and signature bytes intact, so the tag is the only thing left to object
  // to.
  const Case cases[] = {
      {"tampered package", tampered, good, "the package was altered"},
      {"tampered package, legacy form", tampered, signer.sign(kPackage, kComment, false),
       "the package was altered"},
      {"another key", kPackage, stranger.sign(kPackage, kComment), "another key"},
      {"another key with our key id", kPackage, with_line(1, b64(forged_raw)),
       "the package was altered"},
      {"altered trusted comment", kPackage,
       with_line(2, "trusted comment: zevozad-tolmar 9.9.9 linux-x86_64"),
       "the trusted comment was altered"},
      {"three lines", kPackage, good.substr(0, good.rfind('\n', good.size() - 2)), "malformed"},
      {"bad Base64", kPackage, with_line(1, "@@@@"), "malformed"},
      {"short signature", kPackage, with_line(1, b64("EDshort")), "malformed"},
      {"unknown algorithm", kPackage, with_line(1, b64("XX" + our_raw.substr(2))),
       "unsupported signature algorithm"},
      // A prehashed signature under tags that differ from "ED" / "Ed" by one letter's case.
      {"algorithm tag \"ed\"", kPackage, with_line(1, b64("ed" + our_raw.substr(2))),
       "unsupported signature algorithm"},
      {"algorithm tag \"eD\"", kPackage, with_line(1, b64("eD" + our_raw.substr(2))),
       "unsupported signature algorithm"},
      {"algorithm tag \"EE\"", kPackage, with_line(1, b64("EE" + our_raw.substr(2))),
       "unsupported signature algorithm"},
      {"empty", kPackage, "", "malformed"},
  };
  for (const auto& c : cases) {
    const auto error = error_of(key, c.data, c.signature);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": \"" << error << "\"";
  }
}

TEST(Minisign, RefusesMalformedPublicKeys) {
  for (const char* text : {"", "not base64 at all!", "RWQshort", "dW50cnVzdGVkIGNvbW1lbnQ6IHgK"})
    EXPECT_THROW(minisign::parse_public_key(text), std::runtime_error) << text;

  // A real key under another algorithm tag than "Ed": refused, in every form the key may take.
  TestSigner signer;
  const auto file = signer.public_key_file();
  const auto line = file.substr(file.find('\n') + 1);
  const auto raw = minisign::base64_decode(line);
  // Makes sure the tag really is at the front before the loop replaces those two bytes.
  ASSERT_EQ(raw.substr(0, 2), "Ed");
  for (const char* tag : {"ED", "ed", "eD", "EE", "XX"}) {
    const auto retagged = b64(tag + raw.substr(2));
    // The three forms are the bare key line, the text of the key file, and that text in Base64
    // once more.
    for (const auto& form : {retagged, "untrusted comment: minisign public key\n" + retagged + "\n",
                             b64("untrusted comment: minisign public key\n" + retagged + "\n")}) {
      EXPECT_THROW(minisign::parse_public_key(form), std::runtime_error) << tag << " in " << form;
    }
  }
}

// The release tool signs with the minisign program; its files must verify here.
TEST(Minisign, VerifiesWhatTheMinisignToolSigns) {
  if (std::system("command -v minisign >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "minisign is not installed";
  testing::TempDir dir;
  testing::write_text(dir / "pkg", "program bytes");
  const std::string d = dir.path().string();
  // -W makes a key without a password, so the commands do not wait for input. The comment holds
  // spaces and is therefore quoted for the shell.
  const std::string sign = "cd " + d +
                           " && minisign -G -W -p key.pub -s key.sec >/dev/null"
                           " && minisign -S -s key.sec -m pkg -t '" +
                           kComment + "' >/dev/null";
  ASSERT_EQ(std::system(sign.c_str()), 0);
  const auto key = minisign::parse_public_key(testing::read_text(dir / "key.pub"));
  EXPECT_EQ(
      minisign::verify(key, bytes_of("program bytes"), testing::read_text(dir / "pkg.minisig")),
      kComment);
  // One byte differs and the length is equal, so the refusal comes from the signature.
  EXPECT_THROW(
      minisign::verify(key, bytes_of("program bytez"), testing::read_text(dir / "pkg.minisig")),
      std::runtime_error);
}

}  // namespace
}  // namespace tolmar
