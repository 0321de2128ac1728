#pragma once

// The XML export of the log, read and written again in pieces for its page.

#include "Platform/Xml/XmlReader.h"

#include <optional>

namespace Quillax::PagePieces {

/// The file is not laid out as an export.
struct TNotAnExport {};

using TAttributes = std::vector<TXmlAttribute>;

/// An action or an action list.
bool IsRow(const QString& element);
std::optional<QString> ValueOf(const TAttributes& attributes, QStringView name);
/// As a comparison with a number reads it.
bool HasStatus(const TAttributes& attributes, int status);
/// A failed action, as the page lists it.
bool IsFailure(const QString& element, const TAttributes& attributes);

/// With the blank before it.
QString Attribute(const QString& name, const QString& value);
QString StartTag(const QString& element, const TAttributes& attributes, const QString& more = {});
/// A CDATA section, as the export writes, unless a carriage return must be kept, which a parser takes out of one.
QString TextPiece(const QString& text);
/// The target of a failure's link, numbered as the page numbers them.
QString Anchor(qsizetype number);

/// Reads the file's elements in order, and refuses one that an export does not have where it stands: `THandler` has
/// `Start(element, attributes)`, `Text(text)`, told a long text in several parts, and `End(element)`. Raises
/// `TNotAnExport`, and `EXmlError` for a file that is no XML.
template <class THandler>
void ReadExport(const QString& fileName, THandler& handler)
{
    class TExportEvents : public TXmlEvents {
    public:
        explicit TExportEvents(THandler& handler) : FHandler(handler) {}

        void Start(const QString& element, const TAttributes& attributes) override
        {
            const QString parent = FOpen.empty() ? QString() : FOpen.back();
            const bool fits = FOpen.empty()          ? element == u"jq6log"
                              : parent == u"message" ? false
                              : parent == u"messagegroup"
                                  ? element == u"message" || element == u"messagegroup"
                                  : IsRow(element) || element == u"message" || element == u"messagegroup";
            // What the pieces add must not come from the file.
            if (!fits || (IsRow(element) && (ValueOf(attributes, u"slot") || ValueOf(attributes, u"anchor"))))
                throw TNotAnExport();
            FOpen.push_back(element);
            FHandler.Start(element, attributes);
        }

        void End(const QString& element) override
        {
            FOpen.pop_back();
            FHandler.End(element);
        }

        /// The handlers join a message's parts themselves.
        bool TakesTextInParts() const override { return true; }

        void Text(const QString& text) override
        {
            if (FOpen.empty() || FOpen.back() != u"message")
                throw TNotAnExport();
            FHandler.Text(text);
        }

    private:
        THandler& FHandler;
        std::vector<QString> FOpen;
    };
    TExportEvents events(handler);
    ReadXmlFile(fileName, events);
}

} // namespace Quillax::PagePieces
