// Reads a JUnit XML report back with Qt's XML reader, checking the shape CI servers expect
// (testsuites > testsuite > testcase > failure / error / skipped), that every element carries
// only attributes that the strictest of them (the xunit schema, tests/e2e/junit-10.xsd)
// defines for it, and that every count attribute agrees with the cases listed. A document that
// does not parse, or breaks the shape, leaves a message in problem.
#pragma once

#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A case stays passed until a child element of it says otherwise; text stays empty for a skipped
// one.
struct JUnitCase {
    std::string name;
    std::string status = "passed"; // passed, failure, error, skipped
    std::string message;           // of the failure, error or skip
    std::string text;              // the failure's or error's text
    std::string output;            // its system-out
};

// Problems are appended as they are met and reading goes on, so one document can report several.
// Check problem before relying on cases, which may be incomplete.
struct JUnitShape {
    std::string problem; // empty when the document is valid and in shape
    std::string suite;
    std::vector<JUnitCase> cases;

    // Returns the first case of that name, or null. The pointer is into cases, so it lasts only as
    // long as this shape and its vector stay unchanged.
    const JUnitCase* Find(const std::string& name) const {
        for (const JUnitCase& c : cases) {
            if (c.name == name) {
                return &c;
            }
        }
        return nullptr;
    }
};

// Walks the document once, checking each element against its parent and collecting cases and
// declared counts. The counts can be compared only at the end, because a suite's attributes come
// before the cases they count.
inline JUnitShape ReadJUnit(const std::string& xml) {
    JUnitShape shape;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // A skipped of -1 means that the element declares no such count, and the comparison leaves it
    // out.
    struct Counted {
        int tests = -1, failures = -1, errors = -1, skipped = -1;
    };
    std::vector<Counted> declared;
    auto attribute = [&](const char* name) {
        return reader.attributes().value(QString::fromLatin1(name)).toString().toStdString();
    };
    // A missing attribute reads as empty text, which is no number, so it is reported and not taken
    // for a declared 0.
    auto number = [&](const char* name) {
        bool ok = false;
        const int n = reader.attributes().value(QString::fromLatin1(name)).toInt(&ok);
        if (!ok) {
            shape.problem += std::string("no number in ") + name + "; ";
        }
        return n;
    };
    // An element not listed here gets no attribute check, but the placement test below reports it,
    // since it accepts only these same names.
    static const std::map<std::string, std::vector<std::string>> defined = {
        {"testsuites", {"name", "time", "tests", "failures", "errors"}},
        {"testsuite",
         {"name", "tests", "failures", "errors", "group", "time", "skipped", "timestamp",
          "hostname", "id", "package", "file", "log", "url"}},
        {"testcase", {"name", "time", "classname", "group"}},
        {"failure", {"type", "message"}},
        {"error", {"type", "message"}},
        {"skipped", {"type", "message"}},
        {"system-out", {}},
    };
    // The names of the elements still open, innermost last; empty means that the next element is
    // the root.
    std::vector<std::string> path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const std::string element = reader.name().toString().toStdString();
            if (const auto known = defined.find(element); known != defined.end()) {
                for (const QXmlStreamAttribute& a : reader.attributes()) {
                    const std::string name = a.name().toString().toStdString();
                    if (std::find(known->second.begin(), known->second.end(), name) ==
                        known->second.end()) {
                        shape.problem += "<" + element + "> has " + name + "; ";
                    }
                }
            }
            const std::string parent = path.empty() ? "" : path.back();
            const bool inPlace = (element == "testsuites" && parent.empty()) ||
                                 (element == "testsuite" && parent == "testsuites") ||
                                 (element == "testcase" && parent == "testsuite") ||
                                 ((element == "failure" || element == "error" ||
                                   element == "skipped" || element == "system-out") &&
                                  parent == "testcase");
            if (!inPlace) {
                shape.problem += "<" + element + "> inside <" + parent + ">; ";
            }
            if (element == "testsuites" || element == "testsuite") {
                // The root counts no skipped cases: the schema has no attribute for them there.
                declared.push_back({number("tests"), number("failures"), number("errors"),
                                    element == "testsuite" ? number("skipped") : -1});
                if (element == "testsuite") {
                    shape.suite = attribute("name");
                }
            } else if (element == "testcase") {
                JUnitCase& c = shape.cases.emplace_back();
                c.name = attribute("name");
                if (attribute("classname").empty()) {
                    shape.problem += "a testcase without classname; ";
                }
            } else if (element == "system-out" && !shape.cases.empty()) {
                // Reads up to and including the end element, so the name must not go onto path: no
                // end would arrive to take it off. A child element inside the text makes the
                // reader fail, which is reported after the loop.
                shape.cases.back().output = reader.readElementText().toStdString();
                continue;
            } else if (!shape.cases.empty() && element != "testsuite") {
                // In a document of the right shape only failure, error and skipped get here, and
                // they belong to the latest case.
                JUnitCase& c = shape.cases.back();
                if (c.status != "passed" && element != "skipped") {
                    shape.problem += "two outcomes in " + c.name + "; ";
                }
                // The element's name serves as the status, which is what the counting below
                // compares with. A failure followed by an error leaves error, with the problem
                // noted.
                c.status = element;
                // The message has to be taken before the text is read, as that moves the reader
                // off the start element and its attributes.
                c.message = attribute("message");
                if (element != "skipped") {
                    c.text = reader.readElementText().toStdString();
                    continue; // readElementText consumed the end element
                }
            }
            path.push_back(element);
        } else if (reader.isEndElement()) {
            // Matches the push above; elements read as text never come here.
            path.pop_back();
        }
    }
    // After a parse error the cases may be cut short, so comparing counts would only add
    // misleading problems.
    if (reader.hasError()) {
        shape.problem += "not XML: " + reader.errorString().toStdString();
        return shape;
    }
    Counted counted{static_cast<int>(shape.cases.size()), 0, 0, 0};
    for (const JUnitCase& c : shape.cases) {
        counted.failures += c.status == "failure";
        counted.errors += c.status == "error";
        counted.skipped += c.status == "skipped";
    }
    // One entry comes from the root and one from its suite; a second suite would make three.
    if (declared.size() != 2) {
        shape.problem += "not one testsuite in one testsuites; ";
    }
    // Root and suite are held to the same totals, which works because there is a single suite.
    // Three cases with one failure and one skip need tests 3, failures 1, errors 0 on both, and
    // skipped 1 on the suite.
    for (const Counted& d : declared) {
        if (d.tests != counted.tests || d.failures != counted.failures ||
            d.errors != counted.errors || (d.skipped != -1 && d.skipped != counted.skipped)) {
            shape.problem += "counts that disagree with the cases; ";
        }
    }
    return shape;
}
