#pragma once

// What the XML files beside a project have in common.

#include "Platform/Xml/Xml.h"

#include <functional>

namespace Quillax {

/// The project's name with another extension; empty for a project without a file.
QString SideFileName(const QString& projectFileName, const QString& extension);

/// The root element "project", or a null handle when the document has another. `title` names the file in the error.
TXmlNode LoadSideFile(const QString& fileName, const QString& title);
/// Lets `fill` fill the root element and safely replaces the file, all under the file's lock.
void SaveSideFile(const QString& fileName, const QString& title, const std::function<void(const TXmlNode&)>& fill);

/// `EscapeForXML`, and a numeric reference for each character that would not come back from a parser as it is. The
/// result is meant to be a node's text, so its references are no markup.
QString EscapeExactly(const QString& text, bool escapeQuotes);
QString UnEscapeExactly(const QString& escaped);

/// Any name as an element's: a character that is illegal at its place is written as "_x0020_".
QString ToElementName(const QString& name);
QString FromElementName(const QString& elementName);

} // namespace Quillax
