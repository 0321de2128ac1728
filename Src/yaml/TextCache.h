#pragma once

#include <QString>

#include <array>

namespace Quillax {

/// Keys, and many values, come again and again in a large file. Given each text as it is read, this hands back an
/// earlier equal one where it has it, so that they all share one copy. Each text has one place, which its length and
/// ends choose: far cheaper than a hash, and it misses only where texts that look alike alternate.
class TTextCache {
public:
    QString Shared(const QString& text)
    {
        if (text.isEmpty())
            return text;
        const std::size_t place =
            (std::size_t(text.size()) * 31 + text.front().unicode() * 7 + text.back().unicode()) % FRecent.size();
        QString& recent = FRecent[place];
        if (recent != text)
            recent = text;
        return recent;
    }

private:
    std::array<QString, 256> FRecent;
};

} // namespace Quillax
