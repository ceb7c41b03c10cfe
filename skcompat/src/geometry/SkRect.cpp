#include "include/core/SkRect.h"

#include "src/base/SkStringUtils.h"
#include "include/core/SkString.h"

#include <algorithm>

bool SkIRect::intersect(const SkIRect& a, const SkIRect& b) {
    SkIRect tmp = {std::max(a.fLeft, b.fLeft), std::max(a.fTop, b.fTop), std::min(a.fRight, b.fRight),
                   std::min(a.fBottom, b.fBottom)};
    if (tmp.isEmpty()) {
        return false;
    }
    *this = tmp;
    return true;
}

void SkIRect::join(const SkIRect& r) {
    if (r.fLeft >= r.fRight || r.fTop >= r.fBottom) {
        return;
    }
    if (fLeft >= fRight || fTop >= fBottom) {
        *this = r;
    } else {
        fLeft = std::min(fLeft, r.fLeft);
        fTop = std::min(fTop, r.fTop);
        fRight = std::max(fRight, r.fRight);
        fBottom = std::max(fBottom, r.fBottom);
    }
}

void SkRect::toQuad(SkPoint quad[4]) const {
    quad[0].set(fLeft, fTop);
    quad[1].set(fRight, fTop);
    quad[2].set(fRight, fBottom);
    quad[3].set(fLeft, fBottom);
}

bool SkRect::setBoundsCheck(const SkPoint pts[], int count) {
    if (count <= 0) {
        this->setEmpty();
        return true;
    }
    float l = pts[0].fX;
    float t = pts[0].fY;
    float r = l;
    float b = t;
    // Stays zero while every coordinate is finite; any infinity or NaN turns it into NaN.
    float accum = 0;
    for (int i = 0; i < count; ++i) {
        const float x = pts[i].fX;
        const float y = pts[i].fY;
        accum *= x;
        accum *= y;
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    if (accum != 0) {
        this->setEmpty();
        return false;
    }
    this->setLTRB(l, t, r, b);
    return true;
}

void SkRect::setBoundsNoCheck(const SkPoint pts[], int count) {
    if (!this->setBoundsCheck(pts, count)) {
        this->setLTRB(SK_ScalarNaN, SK_ScalarNaN, SK_ScalarNaN, SK_ScalarNaN);
    }
}

// The argument goes first: with a NaN edge, std::max and std::min return their first operand.
bool SkRect::intersect(const SkRect& r) {
    return this->intersect(r, *this);
}

bool SkRect::intersect(const SkRect& a, const SkRect& b) {
    SkScalar L = std::max(a.fLeft, b.fLeft);
    SkScalar R = std::min(a.fRight, b.fRight);
    SkScalar T = std::max(a.fTop, b.fTop);
    SkScalar B = std::min(a.fBottom, b.fBottom);
    if (!(L < R && T < B)) {
        return false;
    }
    this->setLTRB(L, T, R, B);
    return true;
}

void SkRect::join(SkScalar left, SkScalar top, SkScalar right, SkScalar bottom) {
    if (left >= right || top >= bottom) {
        return;
    }
    if (fLeft >= fRight || fTop >= fBottom) {
        this->setLTRB(left, top, right, bottom);
    } else {
        fLeft = std::min(fLeft, left);
        fTop = std::min(fTop, top);
        fRight = std::max(fRight, right);
        fBottom = std::max(fBottom, bottom);
    }
}

SkString SkRect::dumpToString(bool asHex) const {
    SkString line;
    if (asHex) {
        const SkScalar values[4] = {fLeft, fTop, fRight, fBottom};
        const char* lead[4] = {"SkRect::MakeLTRB(", "                 ", "                 ",
                               "                 "};
        for (int i = 0; i < 4; ++i) {
            line.append(lead[i]);
            skc::appendScalar(&line, values[i], true);
            line.appendf(i < 3 ? ", /* %f */\n" : "  /* %f */);", static_cast<double>(values[i]));
        }
    } else {
        SkString strL, strT, strR, strB;
        skc::appendScalar(&strL, fLeft, false);
        skc::appendScalar(&strT, fTop, false);
        skc::appendScalar(&strR, fRight, false);
        skc::appendScalar(&strB, fBottom, false);
        line.printf("SkRect::MakeLTRB(%s, %s, %s, %s);", strL.c_str(), strT.c_str(), strR.c_str(),
                    strB.c_str());
    }
    return line;
}

void SkRect::dump(bool asHex) const {
    SkDebugf("%s\n", this->dumpToString(asHex).c_str());
}
