#include "post_boot/access/setup_password.h"

#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/password_policy.h"
#include "platform/protocols/post_ui_override.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/key_derivation.h"
#include "post_boot/access/password_field.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/firmware/events.h"

namespace fake {
namespace {

using testing::HasSubstr;

Bytes PlainField(std::u16string_view text) {
  return ByteWriter().Utf16(text).Zeros(40 - 2 * text.size()).Take();
}

TEST(KeyDerivation, GivesThePublishedVector) {
  std::string digits;
  for (const uint8_t byte : DeriveKey(BytesOfElements(std::string_view("password")),
                                      BytesOfElements(std::string_view("salt")), 4096))
    digits += Format("%02x", byte);
  EXPECT_EQ(digits, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordField, IsSaltedIgnoresCaseAndMatchesNothingElse) {
  const std::u16string longest = u"my pass+1 is twenty!";
  const Bytes field = EncodePasswordCopy(longest, kPasswordFieldSize);
  EXPECT_NE(field, EncodePasswordCopy(longest, kPasswordFieldSize));
  EXPECT_TRUE(VerifyPassword(u"MY PASS+1 is Twenty!", field));
  for (const std::u16string& wrong : {longest.substr(0, 19), longest + u"x", std::u16string()})
    EXPECT_FALSE(VerifyPassword(wrong, field));

  EXPECT_EQ(EncodePasswordCopy(u"", kPasswordFieldSize), Bytes(kPasswordFieldSize));
  EXPECT_FALSE(VerifyPassword(u"", Bytes(kPasswordFieldSize)));
  EXPECT_TRUE(VerifyPassword(u"abc", PlainField(u"ABC")));
  EXPECT_FALSE(VerifyPassword(u"b", EncodePasswordCopy(u"a", 16)));
}

class Passwords : public BootTest {
 protected:
  static void Set(std::u16string_view user, std::u16string_view administrator, size_t trailer = 1) {
    Store(kPasswordVariable,
          ByteWriter().Bytes(PlainField(user)).Bytes(PlainField(administrator)).Zeros(trailer).span());
    LoadVariableCache();
  }
};

TEST_F(Passwords, DecideTheAccessLevel) {
  const struct {
    std::u16string_view user, administrator, typed;
    AccessLevel level;
  } kCases[] = {
      {u"U", u"", u"u\r", AccessLevel::Full},  {u"U", u"A", u"u\r", AccessLevel::User},
      {u"U", u"A", u"a\r", AccessLevel::Full}, {u"SAME", u"SAME", u"same\r", AccessLevel::Full},
      {u"", u"A", u"\r", AccessLevel::None},   {u"U", u"A", u"x\r", AccessLevel::None},
  };
  for (const auto& [user, administrator, typed, level] : kCases) {
    Set(user, administrator);
    DeleteVariable(kSystemAccessVariable);
    TypeInTurn({typed});
    size_t tries = 1;
    EXPECT_EQ(CheckSetupPassword(tries), level);
    EXPECT_EQ(ReadVariableByte(kSystemAccessVariable, 0),
              level == AccessLevel::None ? std::nullopt : std::optional<uint8_t>(level == AccessLevel::User));
  }
}

TEST_F(Passwords, EscapeCostsNoTryAndTheLevelHoldsForTheBoot) {
  Set(u"U", u"A");
  const int& user_signals = CountSignals(kUserAccessGuid);
  TypeInTurn({u"\x1b", u"\x1b", u"x\r", u"\r", u"y\r", u"\r", u"u\r"});
  CheckUserPasswordHook();
  CheckAdminPasswordAtPost();
  EXPECT_EQ(gSystemAccessLevel, AccessLevel::User);
  EXPECT_EQ(user_signals, 1);
  EXPECT_THAT(screens[0], HasSubstr("Enter Password"));
  EXPECT_THAT(screens[3], HasSubstr("Invalid Password"));
}

TEST_F(Passwords, ThreeWrongEntriesHaltForGood) {
  Set(u"", u"A");
  TypeInTurn({u"x\r", u"\r", u"y\r", u"\r", u"z\r", u"\r", u"a\r"});
  After(Seconds(60), [] { std::_Exit(gSystemAccessLevel == AccessLevel::None ? 7 : 1); });
  EXPECT_EXIT(CheckAdminPasswordAtPost(), testing::ExitedWithCode(7), "");
}

TEST_F(Passwords, AVariableOfAnotherSizeHoldsNone) {
  Set(u"U", u"A", 2);
  EXPECT_TRUE(GetInstalledPasswords().empty());
  CheckAdminPasswordAtPost();
  EXPECT_EQ(gSystemAccessLevel, AccessLevel::Full);
}

TEST_F(Passwords, TheBoardMaySkipOrTakeOverTheCheck) {
  Set(u"U", u"A");
  PostUiOverrideProtocol board_ui{};
  board_ui.SetImage = [](efi::Handle, efi::SystemTable*) { return Status::Success; };
  board_ui.ShareItem = [](SharedEngineItem, size_t, void*, void*) { return Status::Success; };
  board_ui.CheckPassword = [](PostPasswordCheck, size_t*, size_t*) { return 1U; };
  PasswordPolicyProtocol policy{.skip_post_check = 1};
  InstallProtocol(board_ui);
  InstallProtocol(policy);
  const auto asks = [] {
    gSystemAccessLevel = AccessLevel::None;
    CheckUserPasswordHook();
    return gSystemAccessLevel == AccessLevel::User;
  };

  EXPECT_FALSE(asks());
  policy.check_anyway = 1;
  EXPECT_TRUE(asks());
  policy.check_anyway = 0;
  Store(kForceUserCheckVariable, Bytes{1});
  EXPECT_TRUE(asks());
  EXPECT_EQ(ReadVariableByte(kSystemAccessVariable, 0), 1);

  // An answer that is no level is a refusal.
  board_ui.CheckPassword = [](PostPasswordCheck, size_t*, size_t*) { return 3U; };
  gSystemAccessLevel = AccessLevel::None;
  After(Seconds(60), [] { std::_Exit(gSystemAccessLevel == AccessLevel::None ? 7 : 1); });
  EXPECT_EXIT(CheckUserPasswordHook(), testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace fake
