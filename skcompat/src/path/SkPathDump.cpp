#include "include/core/SkPath.h"

#include "include/core/SkStream.h"
#include "include/core/SkString.h"
#include "src/base/SkStringUtils.h"

namespace {

constexpr SkScalar kNoWeight = -12345;

void appendParams(SkString* str, const char label[], const SkPoint pts[], int count, bool asHex,
                  SkScalar conicWeight = kNoWeight) {
    str->append(label);
    str->append("(");
    const SkScalar* values = &pts[0].fX;
    count *= 2;
    for (int i = 0; i < count; ++i) {
        skc::appendScalar(str, values[i], asHex);
        if (i < count - 1) {
            str->append(", ");
        }
    }
    if (conicWeight != kNoWeight) {
        str->append(", ");
        skc::appendScalar(str, conicWeight, asHex);
    }
    str->append(");");
    if (asHex) {
        // The hex form repeats the values in decimal for the reader.
        str->append("  // ");
        for (int i = 0; i < count; ++i) {
            skc::appendScalar(str, values[i], false);
            if (i < count - 1) {
                str->append(", ");
            }
        }
        if (conicWeight >= 0) {
            str->append(", ");
            skc::appendScalar(str, conicWeight, false);
        }
    }
    str->append("\n");
}

} // namespace

void SkPath::dump(SkWStream* stream, bool dumpAsHex) const {
    static const char* const kFillTypeNames[] = {"Winding", "EvenOdd", "InverseWinding", "InverseEvenOdd"};
    SkString text("path.setFillType(SkPathFillType::k");
    text.append(kFillTypeNames[static_cast<int>(fFillType)]);
    text.append(");\n");
    Iter iter(*this, false);
    SkPoint pts[4];
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
        switch (verb) {
        case kMove_Verb:
            appendParams(&text, "path.moveTo", &pts[0], 1, dumpAsHex);
            break;
        case kLine_Verb:
            appendParams(&text, "path.lineTo", &pts[1], 1, dumpAsHex);
            break;
        case kQuad_Verb:
            appendParams(&text, "path.quadTo", &pts[1], 2, dumpAsHex);
            break;
        case kConic_Verb:
            appendParams(&text, "path.conicTo", &pts[1], 2, dumpAsHex, iter.conicWeight());
            break;
        case kCubic_Verb:
            appendParams(&text, "path.cubicTo", &pts[1], 3, dumpAsHex);
            break;
        case kClose_Verb:
            text.append("path.close();\n");
            break;
        case kDone_Verb:
            break;
        }
    }
    if (stream) {
        stream->write(text.data(), text.size());
    } else {
        SkDebugf("%s", text.c_str());
    }
}
