#include "src/svg/SvgWriter.h"

#include "include/core/SkStream.h"

#include <charconv>
#include <cmath>

namespace skc {

void SvgWriter::write(const std::string& text) {
    fStream->write(text.data(), text.size());
}

void SvgWriter::declaration() {
    this->write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
}

void SvgWriter::newLine(int depth) {
    if (fPretty) {
        this->write("\n" + std::string(static_cast<size_t>(depth) * 2, ' '));
    }
}

void SvgWriter::closeStartTag() {
    if (fInStartTag) {
        this->write(">");
        fInStartTag = false;
    }
}

void SvgWriter::start(const char* name) {
    this->closeStartTag();
    if (!fOpen.empty()) {
        fOpen.back().second = true;
    }
    this->newLine(this->depth());
    this->write(std::string("<") + name);
    fOpen.emplace_back(name, false);
    fInStartTag = true;
}

void SvgWriter::attribute(const char* name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    this->write(std::string(" ") + name + "=\"" + escaped + "\"");
}

void SvgWriter::attribute(const char* name, float value) {
    this->attribute(name, Number(value));
}

void SvgWriter::end() {
    auto [name, hasChildren] = fOpen.back();
    fOpen.pop_back();
    if (fInStartTag) {
        this->write("/>");
        fInStartTag = false;
        return;
    }
    if (hasChildren) {
        this->newLine(this->depth());
    }
    this->write("</" + name + ">");
}

std::string SvgWriter::Number(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SvgWriter::Matrix(const SkMatrix& m) {
    return "matrix(" + Number(m.getScaleX()) + " " + Number(m.getSkewY()) + " " + Number(m.getSkewX()) + " " +
           Number(m.getScaleY()) + " " + Number(m.getTranslateX()) + " " + Number(m.getTranslateY()) + ")";
}

} // namespace skc
