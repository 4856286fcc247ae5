// A private temporary folder (mode 0700) that goes, with whatever was put in it, when the
// object does: a script run's own profile lives in one.
#pragma once

#include <string>

class CTempFolder {
public:
    CTempFolder() = default;
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder();

    // Makes PARENT/PREFIXxxxxxx; false, with *error, when it cannot.
    bool Create(const std::string& parent, const std::string& prefix, std::string* error);
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
