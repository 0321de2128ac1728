#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace Quillax {

/// The texts of a statement with many rows, turned into UTF-8 one after another in one buffer that is kept from
/// statement to statement: binding them then costs no allocation. Bind them once all are added.
class TSqlTexts {
public:
    void Add(const QString& text);
    void Add(const std::optional<QString>& text);
    void Clear();

    /// The bytes to bind, which stay valid until the next `Add` or `Clear`; nothing for a NULL.
    std::optional<QByteArrayView> operator[](std::size_t index) const;

private:
    /// Unlike a `std::string`, it grows without clearing the new room first, which a long text's encoders fill.
    QByteArray FBytes;
    /// Where each text starts, and where the last one ends.
    std::vector<std::size_t> FStarts{0};
    std::vector<bool> FNulls;
};

} // namespace Quillax
