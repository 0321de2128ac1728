#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace Quillax {

/// The texts of a statement with many rows, turned into UTF-8 one after another in one buffer that is kept from
/// statement to statement: binding them then costs no allocation. Bind them once all are added.
class TSqlTexts {
public:
    void Add(const QString& text);
    void Add(const std::optional<QString>& text);
    /// Adds `text`, or when `same` holds the same, the entry `back` places before the end again, which costs no
    /// encoding: rows side by side often share a text.
    template <class TText>
    void Add(const TText& text, const TText* same, std::size_t back)
    {
        if (same && text == *same)
            Repeat(back);
        else
            Add(text);
    }
    void Clear();

    /// The bytes to bind, which stay valid until the next `Add` or `Clear`; nothing for a NULL.
    std::optional<QByteArrayView> operator[](std::size_t index) const;

private:
    struct TEntry {
        std::size_t Start;
        std::size_t Size;
        bool IsNull;
    };

    void Repeat(std::size_t back);

    std::string FBytes;
    std::vector<TEntry> FEntries;
};

} // namespace Quillax
