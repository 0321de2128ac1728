/*
 * Forwards a document's queries to TYAMLPathProcessor with Root as their start, and its writing to
 * TYAML with the whole document, so that directives and options go along.
 */
#include "yaml/Document.h"

#include "yaml/Path.h"
#include "yaml/Yaml.h"

namespace Quillax {

TRef<TYAMLSequence> TYAMLDocument::Query(const QString& path) const
{
    return TYAMLPathProcessor::Query(Root, path);
}

TRef<TYAMLValue> TYAMLDocument::QuerySingle(const QString& path) const
{
    return TYAMLPathProcessor::QuerySingle(Root, path);
}

QString TYAMLDocument::ToYAMLString() const
{
    return TYAML::WriteToString(*this);
}

void TYAMLDocument::WriteToFile(const QString& fileName) const
{
    TYAML::WriteToFile(*this, fileName);
}

} // namespace Quillax
