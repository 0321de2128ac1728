/*
 * Draws bytes and whole numbers from Qt's system generator, which needs no seeding and may be used
 * from several threads.
 */
#include "Platform/Crypto/Random.h"

#include "Platform/Base/Exception.h"

#include <QRandomGenerator>

#include <random>
#include <vector>

namespace Quillax {

QByteArray RandomBytes(qsizetype count)
{
    // The extra word covers the remainder: 10 bytes take 10 / 4 + 1 = 3 words.
    std::vector<quint32> words(count / sizeof(quint32) + 1);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return {reinterpret_cast<const char*>(words.data()), count};
}

std::int64_t RandomBetween(std::int64_t lowest, std::int64_t highest)
{
    // The distribution is undefined for a reversed range.
    Assert(lowest <= highest, "The range of a random number is empty");
    return std::uniform_int_distribution<std::int64_t>(lowest, highest)(*QRandomGenerator::system());
}

} // namespace Quillax
