/*
 * Checks which proposed names are accepted as a single entry in a folder, both as raw bytes and as
 * decoded text.
 */
#include "Platform/Files/ProposedName.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(ProposedName, IsRefusedWhenItCouldLeaveTheFolderAndTakenAsItStandsOtherwise)
{
    // The names with a null byte are given with their length, since a plain literal would end at
    // that byte. Only "." and ".." themselves are refused, not names that merely contain dots.
    const std::initializer_list<std::pair<QByteArray, bool>> cases = {
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a/", false},
        {"/", false},
        {"a\\b", false},
        {"..\\x", false},
        {QByteArray("a\0b", 3), false},
        {QByteArray("\0", 1), false},
        {"..x", true},
        {"x..", true},
        {"...", true},
        {" a", true},
        {"a|b", true},
        {"bad\nname", true},
        {"\xff\xfe", true},
        {"\xc3\xa9t\xc3\xa9.txt", true},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(IsSafeProposedName(name), safe) << name.toStdString();
        // Bytes such as "\xff\xfe" have no faithful text form, so only their byte form is checked.
        if (name.isValidUtf8()) {
            EXPECT_EQ(IsSafeProposedName(QString::fromUtf8(name)), safe) << name.toStdString();
        }
    }
}

} // namespace Quillax::Test
