/*
 * Turns one found record into a line of text for other programs, appended to a buffer the caller
 * owns so a list can be written a record at a time. The TSV form escapes each text field through
 * tsvField, and the JSON form quotes each one through jsonString. The optional check and count
 * become an empty field in TSV and null in JSON.
 */
#include "FoundListFormats.h"

#include <cstdio>

namespace {

// Each tab, CR, LF and backslash becomes two characters, so a field never contains the separators;
// for example "a\tb" becomes a, backslash, t, b.
std::string tsvField(const std::string& text)
{
    std::string field;
    for (const char c : text) {
        switch (c) {
        case '\t': field += "\\t"; break;
        case '\n': field += "\\n"; break;
        case '\r': field += "\\r"; break;
        case '\\': field += "\\\\"; break;
        default: field += c;
        }
    }
    return field;
}

std::string jsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

void appendTsvRecord(std::string& text, const verbonik::FoundRecord& record)
{
    // With check false, omograph "замок", an empty index, phrase "p" and count 3, this appends
    // "0\tзамок\t\tp\t3\n"; a missing check starts the line with a bare tab.
    text += (record.check ? (*record.check ? "1" : "0") : "") + std::string("\t") + tsvField(record.omograph) + "\t" +
            tsvField(record.index) + "\t" + tsvField(record.phrase) + "\t" +
            (record.count ? std::to_string(*record.count) : "") + "\n";
}

void appendJsonLine(std::string& text, const verbonik::FoundRecord& record)
{
    text += "{\"check\":" + std::string(record.check ? (*record.check ? "true" : "false") : "null") +
            ",\"omograph\":" + jsonString(record.omograph) + ",\"index\":" + jsonString(record.index) +
            ",\"phrase\":" + jsonString(record.phrase) +
            ",\"count\":" + (record.count ? std::to_string(*record.count) : "null") + "}\n";
}
