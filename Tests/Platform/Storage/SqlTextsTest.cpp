/*
 * Puts texts into a TSqlTexts and reads them back by index as UTF-8 bytes, with nulls told apart
 * from empty texts. The two helpers turn the stored bytes and the expected ones into std::string,
 * so that a mismatch prints readably. The last test turns to TSqlDatabase and runs long statements
 * that differ in one digit, twice over, to catch a cached statement taken for another.
 */
#include "Platform/Storage/SqlTexts.h"
#include "Platform/Storage/Sqlite.h"
#include "Platform/Text/Encoding.h"
#include "Support/ScratchFolder.h"
#include "Support/Test.h"

namespace Quillax::Test {

namespace {

// An empty text gives "" and a null gives "NULL", so the two can't be confused. A text that reads
// NULL would look like a null, so no test adds one.
std::string BytesOf(const std::optional<QByteArrayView>& bytes)
{
    return bytes ? std::string(bytes->data(), std::size_t(bytes->size())) : std::string("NULL");
}

/// What the general encoder makes of the text.
std::string Encoded(const QString& text)
{
    std::string bytes;
    AppendUtf8(bytes, text);
    return bytes;
}

} // namespace

TEST(SqlTexts, EachTextIsItsUtf8WhateverItHoldsAndWhereverItLies)
{
    // A high surrogate without its partner is not valid UTF-16. Qt's toUtf8 replaces it, so the
    // loop below compares this text with the general encoder only.
    const QString lone = QString("ab") + QChar(0xD800) + QString("cd");
    const std::vector<QString> texts = {"",
                                        "plain ASCII",
                                        "Set Variable Greeting to [ Hello, world 0 ]",
                                        "\x7f\x01 edges of ASCII",
                                        QString::fromUtf8("caf\u00e9"),
                                        QString::fromUtf8("\u65e5\u672c\u8a9e and more"),
                                        QString::fromUtf8("pair \U0001F600 at five"),
                                        "abc" + QString(QChar(0x80)),
                                        lone,
                                        QString(100'003, u'x') + QChar(0x100)};
    TSqlTexts sql;
    // Twice, so that the second round lies behind the first in the same buffer.
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts)
            sql.Add(text);
    // Read only after the last Add, so the early entries must outlast the buffer's growth. With
    // ten texts in two rounds, entry 13 is text 3 of the second round.
    for (std::size_t index = 0; index < 2 * texts.size(); ++index) {
        const QString& text = texts[index % texts.size()];
        EXPECT_EQ(BytesOf(sql[index]), Encoded(text)) << index;
        if (text != lone) {
            EXPECT_EQ(BytesOf(sql[index]), text.toUtf8().toStdString()) << index;
        }
    }
}

TEST(SqlTexts, NullsAndRepeatsKeepTheirPlaces)
{
    TSqlTexts sql;
    const QString run = "{RUN}", name = "Name";
    // The number passed with &run counts back from the entry being added. At index 2, two back is
    // entry 0, and at index 3, three back is entry 0 again.
    sql.Add(run);
    sql.Add(std::optional<QString>());
    sql.Add(name, &run, 2);             // Another text: encoded.
    sql.Add(QString("{RUN}"), &run, 3); // The same as three back: repeated.
    // A null may also come with no earlier value to compare with.
    sql.Add(std::optional<QString>(), static_cast<const std::optional<QString>*>(nullptr), 1);
    EXPECT_EQ(BytesOf(sql[0]), "{RUN}");
    EXPECT_EQ(BytesOf(sql[1]), "NULL");
    EXPECT_EQ(BytesOf(sql[2]), "Name");
    EXPECT_EQ(BytesOf(sql[3]), "{RUN}");
    EXPECT_EQ(BytesOf(sql[4]), "NULL");

    // Clear starts the indexes at 0 again.
    sql.Clear();
    sql.Add(QString("again"));
    EXPECT_EQ(BytesOf(sql[0]), "again");
}

TEST(SqlStatements, TwoThatShareTheirLengthAndEndsAreEachTheirOwn)
{
    const TScratchFolder folder;
    TSqlDatabase database(TPath::Literal(folder / "statements.db"), false);
    // The cache looks at the ends of a long statement only; the second round finds both there.
    const std::string padding(100, ' ');
    // Both statements are 207 characters long: 6 for SELECT, 100 blanks, the digit and 100 blanks.
    // A cache that went by length and ends alone would answer 1 where 2 is asked for.
    for (int round = 0; round < 2; ++round)
        for (const int middle : {1, 2})
            EXPECT_EQ(database.QueryInteger("SELECT" + padding + std::to_string(middle) + padding), middle) << round;
}

} // namespace Quillax::Test
