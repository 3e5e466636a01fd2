/*
 * Builds an XML document from reflected objects and prints it to a file or stream. Saving writes
 * the document as it stands, so WriteObject has to come first.
 */
#include <Tarvel/Archive.h>

#include "Core/XMLOutputVisitor.h"
#include "Platform/System.h"

#include <ostream>

COutputArchive::COutputArchive(geString path)
    : m_document(std::make_unique<tinyxml2::XMLDocument>()), m_path(std::move(path))
{
}

COutputArchive::~COutputArchive() = default;

void COutputArchive::WriteObject(IDynamicObject* object, const char* name)
{
    tinyxml2::XMLElement* element = m_document->NewElement(name);
    // A later object goes in front of earlier ones, and so becomes the root element that
    // CInputArchive would read.
    m_document->InsertFirstChild(element);
    CAttributeXMLOutputVisitor(element).WriteAttributes(*object, object->GetDesiredDefaultValue());
}

bool COutputArchive::SaveToFile() const
{
    Platform::CFileReplacer files;
    return SaveToFile(files);
}

bool COutputArchive::SaveToFile(Platform::CFileReplacer& files) const
{
    tinyxml2::XMLPrinter printer;
    m_document->Print(&printer);
    const std::string path = ToNativePath(m_path);
    const std::error_code error = files.Replace(path, printer.CStr());
    return TARVEL_CHECK(!error, "Could not write %s: %s", path.c_str(), error.message().c_str());
}

void COutputArchive::SaveToStream(std::ostream& stream) const
{
    tinyxml2::XMLPrinter printer;
    m_document->Print(&printer);
    // CStrSize counts the closing NUL, which must stay out of the stream: a size of 6 writes 5
    // characters.
    stream.write(printer.CStr(), printer.CStrSize() - 1);
}
