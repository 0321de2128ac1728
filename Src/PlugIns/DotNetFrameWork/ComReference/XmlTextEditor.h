#pragma once

// Changes values in the text of an XML document in place, so that everything else in it stays byte for byte: its
// layout, its blank text, its comments and the way it quotes. The document has been found well-formed already.

#include <QString>

#include <optional>
#include <vector>

namespace Quillax {

/// An element as the text holds it.
struct TXmlTextElement {
    QStringList Path;         ///< The names from the root down to it.
    qsizetype TagStart = 0;   ///< At its "<".
    qsizetype TagEnd = 0;     ///< Just after its ">".
    qsizetype ContentEnd = 0; ///< At the "<" of its end tag; `TagEnd` for an empty element.
    bool IsEmpty = false;     ///< Written "<a/>".
    int Depth = 0;
};

class TXmlTextEditor {
public:
    explicit TXmlTextEditor(QString text);

    const QString& Text() const { return FText; }
    /// In document order.
    const std::vector<TXmlTextElement>& Elements() const { return FElements; }
    /// The value of an attribute with its references resolved, or nothing.
    std::optional<QString> Attribute(const TXmlTextElement& element, const QString& name) const;
    /// The first child of that name.
    const TXmlTextElement* Child(const TXmlTextElement& element, const QString& name) const;

    /// These leave every other character where it was. Indexes of later elements are kept up to date.
    void SetAttribute(const TXmlTextElement& element, const QString& name, const QString& value);
    void SetContent(const TXmlTextElement& element, const QString& value);

private:
    struct TAttributeSpan {
        QString Name;
        qsizetype ValueStart;
        qsizetype ValueEnd;
    };

    void Scan();
    std::vector<TAttributeSpan> AttributesOf(const TXmlTextElement& element) const;
    void Replace(qsizetype start, qsizetype end, const QString& text);

    QString FText;
    std::vector<TXmlTextElement> FElements;
};

/// The text with "&", "<", ">", and both quotes written as references.
QString EscapeXml(const QString& text);

} // namespace Quillax
