#pragma once

#include "include/core/SkPathTypes.h"
#include "core/values/Num.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KDTree;
class SkMatrix;

namespace orrery {
struct Path;
}

// The entry-based editable path of older scenes.
class BasePath {
public:
    // One point of the path; every default entry takes a fresh process-wide uid.
    struct Entry {
        Entry();

        static uint32_t generateUid();

        void setAll(const num2<double>& p);
        // Kind, locks and points within 0.001; the uid is not compared.
        bool operator==(const Entry& other) const;

        uint32_t type = 6;
        num2<double> pt{};
        num2<double> out{};
        num2<double> in{};
        uint32_t uid;
        bool posLocked = true;
        bool weightLocked = true;
        bool startsContour = false;
    };

    // Point kinds as the path tools number them.
    enum PathPointType : int32_t { MovePoint = 0, LinePoint = 1, CubicPoint = 2, QuadPoint = 5, NoPoint = 7 };

    // A run of entries forming one contour, with what drawing it needs to know of its cubics.
    class Contour {
    public:
        Contour();
        Contour(const Contour& other);
        Contour(Contour&& other) noexcept = default;
        Contour& operator=(const Contour& other);
        Contour& operator=(Contour&& other) noexcept = default;
        ~Contour();

        std::vector<Entry>& entries();
        const std::vector<Entry>& entries() const;
        bool closed() const;
        void addEntry(const Entry& e);

        struct Record {
            std::vector<Entry> entries;
            num2<double> firstCubicPoint{};
            num2<double> lastCubicPoint{};
            bool hasCubic = false;
            int32_t cubicCount = 0;
        };
        std::unique_ptr<Record> record;
    };

    BasePath() = default;
    explicit BasePath(const orrery::Path& p);

    void moveTo(num2<double> p);
    void lineTo(num2<double> p);
    void quadTo(num2<double> c, num2<double> p);
    void addBezier(num2<double> in, num2<double> out, num2<double> p, bool posLocked, bool weightLocked);
    void close();

    void addEntry(const Entry& e);
    bool insertEntry(const Entry& e, const unsigned long& afterUid);
    bool setEntry(const Entry& e);
    void setEntries(std::vector<Entry>& list);
    void remove(unsigned long& uid);
    void clear();
    void transform(const SkMatrix& m);
    void setFillType(SkPathFillType type);

    SkPathFillType getFillType() const { return fillType; }
    const std::vector<Entry>& getEntries() const { return entries; }
    int size() const { return static_cast<int>(entries.size()); }
    const Entry& getEntry(int i) const { return entries[static_cast<size_t>(i)]; }
    const Entry& getLastEntry() const { return entries.back(); }
    const Entry& getPenultimateEntry() const { return entries[entries.size() - 2]; }
    std::optional<Entry> getEntryFromUid(unsigned long uid) const;
    std::optional<Entry> getNextEntry(unsigned long uid) const;
    // With no entry of that uid, the last entry.
    std::optional<Entry> getPreviousEntry(unsigned long uid) const;
    bool isContourClosed(unsigned long& uid) const;
    // These two need a non-empty list.
    const Entry& getFirstEntryInContour(const unsigned long& uid) const;
    const Entry& getLastEntryInContour(const unsigned long& uid) const;
    size_t getContourSize(const unsigned long& uid) const;
    PathPointType verbToIndexType(unsigned long uid) const;
    num2<double> getNormalForEntry(unsigned long uid) const;

    void invalidate();
    // Positions count the indexed points (handles included), not entries.
    std::pair<std::vector<double>, size_t> nearestPoint(num2<double> p);
    std::vector<std::pair<std::vector<double>, size_t>> pointsInNeighbourhood(num2<double> p,
                                                                              const double& radius);

    void addPath(const orrery::Path& p, bool extend);
    std::vector<Contour> getContours() const;
    orrery::Path generatePath() const;

    SkPathFillType fillType = SkPathFillType::kWinding;
    bool indexStale = false;
    // Copies share the built nearest-point index.
    std::shared_ptr<KDTree> index;
    std::vector<Entry> entries;

protected:
    void contourToPath(orrery::Path& out, int segment, const std::vector<Entry>& entries, int& position,
                       const bool& skipFirstRepeat) const;

private:
    // Position of the first entry with the uid, or none.
    std::optional<size_t> positionOf(unsigned long uid) const;
    void append(uint32_t type, const num2<double>& pt, const num2<double>& out, const num2<double>& in);
};
