#pragma once

#include <Tarvel/DynamicObject.h>

#include <iosfwd>
#include <memory>
#include <string>

namespace tinyxml2
{
class XMLDocument;
}

/// Reads one reflected object from an XML document.
class TARVEL_API CInputArchive
{
public:
    /// Opens the file at an engine path. A missing file silently gives an empty archive; one that exists and can't
    /// be read or parsed is reported and gives an empty archive too.
    explicit CInputArchive(const geString& path);

    /// Reads the stream to its end. Text that is not XML silently gives an empty archive.
    explicit CInputArchive(std::istream& stream);

    ~CInputArchive();

    /// Whether there is no element to read.
    bool IsEmpty() const;

    /// Whether the file was there and could not be read or parsed, which has been reported.
    bool IsBroken() const { return m_broken; }

    /// Creates the object that the first element names, and reads it. Leaves the pointer empty when the archive is,
    /// or when no class has that name.
    void LoadRootObject(std::unique_ptr<IDynamicObject>& object);

    /// As LoadRootObject, for a document that must hold a T: any other root element is reported and not read.
    template <class T>
    std::unique_ptr<T> LoadRootObject()
    {
        std::unique_ptr<IDynamicObject> object;
        if (CheckRootName(T::GetStaticTypeName()))
        {
            LoadRootObject(object);
        }
        return DynamicCast<T>(std::move(object));
    }

    /// Reads the first element into the object, whatever the element and `name` are. Containers keep what they
    /// hold. An empty archive leaves the object alone.
    void LoadObject(IDynamicObject* object, const char* name);

private:
    bool CheckRootName(const char* className) const;

    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    std::string m_nativePath;
    bool m_broken = false;
};

namespace Platform
{
class CFileReplacer;
}

/// Writes reflected objects as an XML document, leaving out the values that equal an object's default.
class TARVEL_API COutputArchive
{
public:
    /// The engine path is where SaveToFile writes.
    explicit COutputArchive(geString path = {});
    virtual ~COutputArchive();

    /// Adds an element for the object, in front of those written before.
    void WriteObject(IDynamicObject* object, const char* name);

    /// Replaces the file all at once. A failure is reported and leaves the old file whole.
    bool SaveToFile() const;
    /// The same, through a replacer that the saves of many files of one folder share, which the engine's own save of
    /// a level does.
    bool SaveToFile(Platform::CFileReplacer& files) const;

    void SaveToStream(std::ostream& stream) const;

private:
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    geString m_path;
};
