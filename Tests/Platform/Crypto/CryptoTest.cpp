/*
 * Checks encodings, checksums and digests against the command line tools basenc and openssl or
 * against known values, on random bytes of chosen sizes. The sizes sit where padding or block
 * handling changes. Random numbers and password hashes have no fixed result, so there the tests
 * check ranges and matching.
 */
#include "Platform/Crypto/BaseEncoding.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/PasswordHash.h"
#include "Platform/Crypto/Random.h"

#include "Support/Test.h"

namespace Quillax::Test {

TEST(BaseEncoding, AgreesWithCoreutils)
{
    const TScratchFolder folder;
    // Sizes 0 to 5 pass through the padding cases of base64, in groups of 3 bytes, and of base32,
    // in groups of 5. 300 bytes make 400 base64 characters, enough for basenc to wrap its output.
    for (const int size : {0, 1, 2, 3, 4, 5, 300}) {
        const QByteArray bytes = RandomBytes(size);
        folder.Write("bytes", bytes.toStdString());
        const auto check = [&](const QString& base, auto encode, auto decode) {
            const QString wrapped = ShellOutput("basenc --" + base + ' ' + ShellWord(folder / "bytes"));
            // The encoder gives one line, while the decoder has to accept the line breaks of the
            // tool.
            EXPECT_EQ(encode(bytes), QString(wrapped).remove('\n'));
            EXPECT_EQ(decode(wrapped), bytes);
        };
        check("base16", EncodeBase16, DecodeBase16);
        check("base32", EncodeBase32, DecodeBase32);
        check("base64", EncodeBase64, DecodeBase64);
    }
    EXPECT_EQ(DecodeBase16(u"4a"), "J");
    // These are a lone character, data after padding, padding after a full group, a dash and a
    // letter outside ASCII.
    for (const char16_t* text : {u"A", u"QQ==QQ==", u"QUJD=", u"pass-word", u"QUJé"})
        EXPECT_FALSE(DecodeBase64(text));
}

TEST(Crc32, GoesOnFromAnEarlierResult)
{
    // The value is the well-known CRC-32 of "123456789"; the empty piece in the middle must change
    // nothing.
    EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);
}

TEST(Digest, AgreesWithOpenSslAtEachBlockEdgeWholeAndInPieces)
{
    const TScratchFolder folder;
    const std::pair<THashAlgorithm, QString> algorithms[] = {{THashAlgorithm::MD5, "md5"},
                                                             {THashAlgorithm::SHA1, "sha1"},
                                                             {THashAlgorithm::SHA256, "sha256"},
                                                             {THashAlgorithm::SHA384, "sha384"},
                                                             {THashAlgorithm::SHA512, "sha512"}};
    // Blocks are 64 bytes up to SHA-256 and 128 beyond. 55 and 111 bytes are the most that still
    // fit in one block with the padding; 56 and 112 need a second.
    for (const int size : {0, 1, 55, 56, 63, 64, 65, 111, 112, 127, 128, 129, 1'000'003}) {
        const QByteArray bytes = RandomBytes(size);
        folder.Write("bytes", bytes.toStdString());
        for (const auto& [algorithm, name] : algorithms) {
            const QByteArray expected = ShellOutput("openssl dgst -" + name + " -r " + ShellWord(folder / "bytes"))
                                            .section(' ', 0, 0)
                                            .toLatin1();
            EXPECT_EQ(Digest(algorithm, bytes).toHex(), expected) << name.toStdString() << ' ' << size;
            for (const qsizetype piece : {1, 7, 64, 100'000}) {
                TDigest digest(algorithm);
                // With no bytes the loop does not run, and Finish alone must give the digest of
                // nothing.
                for (qsizetype start = 0; start < bytes.size(); start += piece)
                    digest.Add(QByteArrayView(bytes).sliced(start, std::min(piece, bytes.size() - start)));
                EXPECT_EQ(digest.Finish().toHex(), expected) << name.toStdString() << ' ' << size << '/' << piece;
            }
        }
    }
}

TEST(Random, ReachesBothEndsAndNothingBeyond)
{
    std::set<std::int64_t> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(RandomBetween(-1, 1));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
}

TEST(PasswordHash, IsSaltedAndMatchesOnlyItsPassword)
{
    const QString hash = HashPassword("Sécret");
    EXPECT_NE(hash, HashPassword("Sécret"));
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(IsPasswordHash(u"$y$ is my password"));
    EXPECT_TRUE(PasswordMatchesHash("Sécret", hash));
    // The last one adds a zero character, which would go unnoticed if the password were cut off at
    // its first zero.
    for (const QString& wrong : {QString("sécret"), QString(), hash, QString("Sécret") + QChar(0)})
        EXPECT_FALSE(PasswordMatchesHash(wrong, hash));
}

} // namespace Quillax::Test
