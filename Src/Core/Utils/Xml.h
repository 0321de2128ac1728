#pragma once

#include "Platform/Xml/Xml.h"

namespace Quillax {

class TStream;

/// An empty document without a declaration.
TXmlDocument NewXMLDocument();
/// An empty document that declares UTF-8.
TXmlDocument GetEmptyXMLDoc();

/// Reads the rest of the stream. When that is no XML the answer is false, the document is empty and `reason` says why.
bool XMLLoadFromStream(TXmlDocument& document, TStream& stream, QString* reason = nullptr);
void XMLSaveToStream(const TXmlDocument& document, TStream& stream);
bool XMLHasAttribute(const TXmlNode& element, QStringView name);

/// Puts each element and CDATA section below the node on a line of its own. Text beside them is dropped, so this is
/// for the system's own files only. `indent` is that of the node itself.
void PrettyFormatXML(const TXmlNode& node, int indentStep, int indent = 0);

/// Writes documents as indented text, leaving them as they are.
class TXMLHelper {
public:
    /// An empty encoding means UTF-16.
    static void WriteDocumentToStream(const TXmlDocument& document, TStream& stream, bool writeBOM,
                                      const QString& encoding);
    static QString WriteDocumentToString(const TXmlDocument& document);
};

/// The root element's namespace declarations, as `SelectNodes` takes them. The default namespace gets the prefix.
QString GetNamespacesFromDocumentRootNode(const TXmlDocument& document, const QString& defaultPrefix);

/// A blank in place of each character that XML cannot carry.
QString StripInvalidXML(QString text);
/// `StripInvalidXML`, then entities for markup; for a CDATA section, instead, every "]]>" is split between two
/// sections, so that the text reads back whole.
QString EscapeForXML(const QString& text, bool escapeQuotes, bool forCData = false);
/// Undoes one level of `EscapeForXML`, and turns each lone LF into CR LF.
QString UnEscapeForXML(const QString& text);

/// Transforms the document into a file. A failure is told by the answer and `errorText` alone.
bool TransformXMLtoHTML(const QString& outputFile, const QString& xslFile, const TXmlDocument& document,
                        QString& errorText);

} // namespace Quillax
