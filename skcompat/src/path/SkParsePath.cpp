#include "include/utils/SkParsePath.h"

#include "include/core/SkPath.h"
#include "src/geometry/SkGeometry.h"
#include "src/path/ScopedCLocale.h"

#include <cstdlib>
#include <string>

namespace {

bool isBetween(int c, int min, int max) {
    return static_cast<unsigned>(c - min) <= static_cast<unsigned>(max - min);
}

bool isWs(int c) {
    return isBetween(c, 1, 32);
}

bool isDigit(int c) {
    return isBetween(c, '0', '9');
}

bool isSep(int c) {
    return isWs(c) || c == ',';
}

bool isLower(int c) {
    return isBetween(c, 'a', 'z');
}

int toUpper(int c) {
    return c - 'a' + 'A';
}

const char* skipWs(const char str[]) {
    while (isWs(*str)) {
        str++;
    }
    return str;
}

const char* skipSep(const char str[]) {
    if (!str) {
        return nullptr;
    }
    while (isSep(*str)) {
        str++;
    }
    return str;
}

const char* findScalar(const char str[], SkScalar* value) {
    str = skipWs(str);
    char* stop;
    const float v = static_cast<float>(strtod_l(str, &stop, skc::ScopedCLocale::Locale()));
    if (str == stop) {
        return nullptr;
    }
    *value = v;
    return stop;
}

const char* findScalars(const char str[], SkScalar value[], int count) {
    for (;;) {
        str = findScalar(str, value);
        if (--count == 0 || str == nullptr) {
            break;
        }
        str = skipSep(str);
        value += 1;
    }
    return str;
}

const char* findPoints(const char str[], SkPoint value[], int count, bool isRelative,
                       const SkPoint* relative) {
    str = findScalars(str, &value[0].fX, count * 2);
    if (isRelative) {
        for (int index = 0; index < count; index++) {
            value[index].fX += relative->fX;
            value[index].fY += relative->fY;
        }
    }
    return str;
}

const char* findScalar(const char str[], SkScalar* value, bool isRelative, SkScalar relative) {
    str = findScalar(str, value);
    if (!str) {
        return nullptr;
    }
    if (isRelative) {
        *value += relative;
    }
    return skipSep(str);
}

// An arc flag is a single '0' or '1', which may run straight into the next number.
const char* findFlag(const char str[], bool* value) {
    if (!str) {
        return nullptr;
    }
    if (str[0] != '1' && str[0] != '0') {
        return nullptr;
    }
    *value = str[0] != '0';
    return skipSep(str + 1);
}

// As skia: eight significant digits, which is all a float holds, so the text reads back as
// the same path.
void writeScalar(std::string* out, SkScalar value) {
    SkString text;
    text.appendScalar(value);
    out->append(text.c_str(), text.size());
}

} // namespace

bool SkParsePath::FromSVGString(const char data[], SkPath* result) {
    if (!data || !result) {
        return false;
    }
    SkPath path;
    SkPoint first = {0, 0};
    SkPoint c = {0, 0};
    SkPoint lastc = {0, 0};
    SkPoint points[3] = {};
    char op = '\0';
    char previousOp = '\0';
    bool relative = false;
    for (;;) {
        if (!data) {
            return false; // truncated data
        }
        data = skipWs(data);
        if (data[0] == '\0') {
            break;
        }
        char ch = data[0];
        if (isDigit(ch) || ch == '-' || ch == '+' || ch == '.') {
            // Numbers repeat the previous command, which must exist and take numbers.
            if (op == '\0' || op == 'Z') {
                return false;
            }
        } else if (isSep(ch)) {
            data = skipSep(data);
        } else {
            op = ch;
            relative = false;
            if (isLower(op)) {
                op = static_cast<char>(toUpper(op));
                relative = true;
            }
            data++;
            data = skipSep(data);
        }
        switch (op) {
        case 'M':
            data = findPoints(data, points, 1, relative, &c);
            path.moveTo(points[0]);
            previousOp = '\0';
            op = 'L'; // further coordinate pairs are lines
            c = points[0];
            break;
        case 'L':
            data = findPoints(data, points, 1, relative, &c);
            path.lineTo(points[0]);
            c = points[0];
            break;
        case 'H': {
            SkScalar x;
            data = findScalar(data, &x, relative, c.fX);
            path.lineTo(x, c.fY);
            c.fX = x;
        } break;
        case 'V': {
            SkScalar y;
            data = findScalar(data, &y, relative, c.fY);
            path.lineTo(c.fX, y);
            c.fY = y;
        } break;
        case 'C':
            data = findPoints(data, points, 3, relative, &c);
            path.cubicTo(points[0], points[1], points[2]);
            lastc = points[1];
            c = points[2];
            break;
        case 'S':
            data = findPoints(data, &points[1], 2, relative, &c);
            points[0] = c;
            if (previousOp == 'C' || previousOp == 'S') {
                // Reflect the previous second control point through the current point.
                points[0].fX -= lastc.fX - c.fX;
                points[0].fY -= lastc.fY - c.fY;
            }
            path.cubicTo(points[0], points[1], points[2]);
            lastc = points[1];
            c = points[2];
            break;
        case 'Q':
            data = findPoints(data, points, 2, relative, &c);
            path.quadTo(points[0], points[1]);
            lastc = points[0];
            c = points[1];
            break;
        case 'T':
            data = findPoints(data, &points[1], 1, relative, &c);
            points[0] = c;
            if (previousOp == 'Q' || previousOp == 'T') {
                points[0].fX -= lastc.fX - c.fX;
                points[0].fY -= lastc.fY - c.fY;
            }
            path.quadTo(points[0], points[1]);
            lastc = points[0];
            c = points[1];
            break;
        case 'A': {
            SkPoint radii = {0, 0};
            SkScalar angle = 0;
            bool largeArc = false;
            bool sweep = false;
            if ((data = findPoints(data, &radii, 1, false, nullptr)) && (data = skipSep(data)) &&
                (data = findScalar(data, &angle, false, 0)) && (data = skipSep(data)) &&
                (data = findFlag(data, &largeArc)) && (data = skipSep(data)) &&
                (data = findFlag(data, &sweep)) && (data = skipSep(data)) &&
                (data = findPoints(data, &points[0], 1, relative, &c))) {
                path.arcTo(radii, angle, largeArc ? SkPath::kLarge_ArcSize : SkPath::kSmall_ArcSize,
                           sweep ? SkPathDirection::kCW : SkPathDirection::kCCW, points[0]);
                path.getLastPt(&c);
            }
        } break;
        case 'Z':
            path.close();
            c = first;
            break;
        case '~': {
            SkPoint args[2] = {};
            data = findPoints(data, args, 2, false, nullptr);
            path.moveTo(args[0].fX, args[0].fY);
            path.lineTo(args[1].fX, args[1].fY);
        } break;
        default:
            return false;
        }
        if (previousOp == 0) {
            first = c;
        }
        previousOp = op;
    }
    result->swap(path);
    return true;
}

SkString SkParsePath::ToSVGString(const SkPath& path, PathEncoding encoding) {
    const skc::ScopedCLocale cLocale;
    std::string out;
    SkPoint currentPoint = {0, 0};
    const bool relative = encoding == PathEncoding::Relative;
    const auto appendCommand = [&](char cmd, const SkPoint pts[], size_t count) {
        out.push_back(relative ? static_cast<char>(cmd + 32) : cmd);
        for (size_t i = 0; i < count; ++i) {
            const SkPoint pt = pts[i] - currentPoint;
            if (i > 0) {
                out.push_back(' ');
            }
            writeScalar(&out, pt.fX);
            out.push_back(' ');
            writeScalar(&out, pt.fY);
        }
        // Relative coordinates follow the current point; absolute ones stay at the origin.
        currentPoint = relative ? pts[count - 1] : SkPoint::Make(0, 0);
    };

    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    for (;;) {
        switch (iter.next(pts)) {
        case SkPath::kConic_Verb: {
            const SkScalar tol = SK_Scalar1 / 1024;
            SkAutoConicToQuads quadder;
            const SkPoint* quadPts = quadder.computeQuads(pts, iter.conicWeight(), tol);
            for (int i = 0; i < quadder.countQuads(); ++i) {
                appendCommand('Q', &quadPts[i * 2 + 1], 2);
            }
        } break;
        case SkPath::kMove_Verb:
            appendCommand('M', &pts[0], 1);
            break;
        case SkPath::kLine_Verb:
            appendCommand('L', &pts[1], 1);
            break;
        case SkPath::kQuad_Verb:
            appendCommand('Q', &pts[1], 2);
            break;
        case SkPath::kCubic_Verb:
            appendCommand('C', &pts[1], 3);
            break;
        case SkPath::kClose_Verb:
            out.push_back('Z');
            break;
        case SkPath::kDone_Verb:
            return SkString(out);
        }
    }
}
