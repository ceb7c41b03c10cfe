#include "core/nodes/shapes/ShortestPath.h"

#include "core/geometry/Path.h"
#include "core/geometry/PathMeasure.h"
#include "core/geometry/PointCloudIndex.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/shapes/CountLimits.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <utility>

namespace {

struct PathIds {
    int distribution = orrery::attrIdOf("shortestPath", "distribution");
    int points = orrery::attrIdOf("distribution", "out");
    int inputShape = orrery::attrIdOf("shortestPath", "inputShape");
    int fullShape = orrery::attrIdOf("shape", "fullShape");
    int useLevels = orrery::attrIdOf("shortestPath", "useLevels");
    int level = orrery::attrIdOf("shortestPath", "level");
    int levelMode = orrery::attrIdOf("shortestPath", "levelMode");
    int count = orrery::attrIdOf("shortestPath", "count");
    int startParam = orrery::attrIdOf("shortestPath", "startParam");
    int endParam = orrery::attrIdOf("shortestPath", "endParam");
    int useSearchRadius = orrery::attrIdOf("shortestPath", "useSearchRadius");
    int searchRadius = orrery::attrIdOf("shortestPath", "searchRadius");
};

const PathIds& ids() {
    static const PathIds table;
    return table;
}

// More paths than this per mesh are routed in parallel.
constexpr int kSerialPaths = 1000;
// Neighbours looked at per hop without a search radius.
constexpr size_t kNearestNeighbours = 10;
// Routes are searched without a closed set, so a point may be reached again; the expansions of one search
// are bounded by this many per cloud point, past which it gives no route.
constexpr uint64_t kRouteExpansionsPerPoint = 16;

PointData readPoints(const InputManager& in) {
    PointData points;
    in.pull(in.external(in.internal(ids().distribution), ids().points), points);
    return points;
}

double squaredDistance(num2<double> a, num2<double> b) {
    const num2<double> d = b - a;
    return d.x * d.x + d.y * d.y;
}

// Hashes exact coordinates (-0 as 0); keys compare with the 0.001 tolerance of points, so points that
// are merely close meet only when they land in one bucket.
struct PointHash {
    size_t operator()(const num2<double>& p) const {
        const std::hash<double> h;
        return h(p.x) ^ (h(p.y) << 1);
    }
};

bool inputConnected(NodeBase& node, int id) {
    Attribute* attribute = node.getActiveAttribute(id);
    return attribute && attribute->inputNode();
}

} // namespace

struct ShortestPath::Evaluation {
    InputManager& in;
    const orrery::PointCloudIndex& tree;
    const std::vector<num2<double>>& positions;
    SkMatrix transform;
    int count = 0;
    bool useSearchRadius = false;
    int sequence = 0;
    PolyMesh& result;
};

void ShortestPath::setup() {
    ShapeNode::setup();
    debugDraw = true;
    setNodeOutput("polyMesh", &ShortestPath::computePolyMesh);
}

void ShortestPath::computePolyMesh(Var& out, InputManager& in) {
    if (!orrery::heldValue<PolyMesh>(out) || !isUsed(in))
        return;
    const PathIds& id = ids();
    const PointData cloud = readPoints(in);
    Attribute* inputShape = in.internal(id.inputShape);
    if (!inputShape || !inputShape->inputAttr())
        return;
    const PolyMesh input = in.value<PolyMesh>(in.external(inputShape, id.fullShape));
    const SkMatrix transform = TransformNode::getGlobalTransform(inputShape->inputNode(), in);

    const bool useLevels = in.value<bool>(in.internal(id.useLevels));
    const bool useSearchRadius = in.value<bool>(in.internal(id.useSearchRadius));
    const int level = in.value<int>(in.internal(id.level));
    const short levelMode = in.value<short>(in.internal(id.levelMode));
    int count = orrery::clampCount(*this, "count", in.value<int>(in.internal(id.count)), 0,
                                   orrery::kMaxConnectionMeshes);
    const int depth = levelMode != 0 ? levelMode : level;
    // Without a driven start or end every path would be the same one.
    if (count >= 2 && !inputConnected(*this, id.startParam) && !inputConnected(*this, id.endParam))
        count = 1;
    if (cloud.positions.size() < 2) {
        out.set_value<PolyMesh>(PolyMesh());
        return;
    }

    const orrery::PointCloudIndex tree(cloud.positions, 20);
    PolyMesh result;
    Evaluation state{in, tree, cloud.positions, transform, count, useSearchRadius, 0, result};
    if (useLevels)
        forEachMeshAtLevel(input, depth, state);
    else
        generatePaths(input, transform, count, result, 0, useSearchRadius, state);
    out.set_value<PolyMesh>(std::move(result));
    applyCommon(out, in);
}

void ShortestPath::forEachMeshAtLevel(const PolyMesh& mesh, int depth, Evaluation& state) {
    if (depth != 0) {
        for (const PolyMesh& child : mesh.submeshes)
            forEachMeshAtLevel(child, depth - 1, state);
        return;
    }
    generatePaths(mesh, state.transform, state.count, state.result, state.sequence, state.useSearchRadius,
                  state);
    ++state.sequence;
}

void ShortestPath::generatePaths(const PolyMesh& mesh, const SkMatrix& transform, int count, PolyMesh& result,
                                 int sequence, bool useSearchRadius, Evaluation& state) {
    const PathIds& id = ids();
    InputManager& in = state.in;
    const double searchRadius = in.value<double>(in.internal(id.searchRadius));
    const auto n = size_t(count);
    std::vector<double> starts(n);
    std::vector<double> ends(n);
    std::vector<orrery::Path> paths(n);
    const context::Scope<context::Count> countScope(in, count);
    for (int i = 0; i < count; ++i) {
        const context::Scope<context::Index> index(in, i);
        const context::Scope<context::Sequence> sequenceScope(in, sequence);
        starts[size_t(i)] = in.value<double>(in.internal(id.startParam));
        ends[size_t(i)] = in.value<double>(in.internal(id.endParam));
    }
    orrery::Path outline = mesh.getFlattenedPath();
    outline.transform(transform);
    orrery::PathMeasure measure(outline);

    // The measure fills its caches as it is asked, so the end points are all taken on this thread; only
    // the searches, which read the tree and the cloud, run in parallel.
    std::vector<std::pair<num2<double>, num2<double>>> endpoints(n);
    std::vector<char> wanted(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(starts[i] - ends[i]) < std::numeric_limits<double>::epsilon())
            continue;
        wanted[i] = 1;
        endpoints[i] = {measure.pointAtPercent(starts[i]), measure.pointAtPercent(ends[i])};
    }
    const auto buildPath = [&](size_t i) {
        if (!wanted[i])
            return;
        const auto [start, end] = endpoints[i];
        const std::vector<num2<double>> route =
            findRoute(start, end, state.tree, state.positions, useSearchRadius, searchRadius);
        orrery::Path& path = paths[i];
        for (const num2<double>& point : route) {
            if (path.empty())
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        if (!route.empty())
            path.lineTo(end);
    };
    if (count <= kSerialPaths) {
        for (size_t i = 0; i < n; ++i)
            buildPath(i);
    } else {
        tbb::parallel_for(size_t(0), n, buildPath);
    }
    for (orrery::Path& path : paths) {
        if (!path.empty())
            result.addSubmesh(PolyMesh(std::move(path)));
    }
}

std::vector<num2<double>> ShortestPath::findRoute(num2<double> start, num2<double> end,
                                                  const orrery::PointCloudIndex& tree,
                                                  const std::vector<num2<double>>& positions,
                                                  bool useSearchRadius, double searchRadius) {
    std::deque<RouteNode> records;
    using Entry = std::pair<double, uint64_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    std::unordered_map<num2<double>, uint64_t, PointHash> best;
    records.push_back({start, 0.0, 0.0, 0});
    best.emplace(start, 0);
    open.push({0.0, 0});
    const double arrival = searchRadius * searchRadius;
    const uint64_t maxExpansions = kRouteExpansionsPerPoint * uint64_t(positions.size());
    std::vector<orrery::PointCloudIndex::Neighbour> neighbours;
    for (uint64_t expansions = 0; !open.empty() && expansions <= maxExpansions; ++expansions) {
        const uint64_t current = open.top().second;
        open.pop();
        const RouteNode v = records[current];
        if (arrival > squaredDistance(v.position, end)) {
            std::vector<num2<double>> route;
            for (uint64_t at = current; at != 0; at = records[at].parent)
                route.push_back(records[at].position);
            route.push_back(start);
            std::reverse(route.begin(), route.end());
            return route;
        }
        if (useSearchRadius)
            tree.radiusQuery(v.position, arrival, neighbours);
        else
            tree.nearestQuery(v.position, kNearestNeighbours, neighbours);
        for (const auto& [index, squared] : neighbours) {
            const num2<double> p = positions[index];
            const double g = v.cost + squared;
            const auto found = best.find(p);
            if (found != best.end() && !(g < records[found->second].cost))
                continue;
            const uint64_t added = records.size();
            records.push_back({p, g, squaredDistance(p, end), current});
            if (found != best.end())
                found->second = added;
            else
                best.emplace(p, added);
            open.push({g + records.back().estimate, added});
        }
    }
    return {};
}

void ShortestPath::renderDebug(SkCanvas* canvas, const SkMatrix& view) {
    const double zoom = view.get(SkMatrix::kMScaleX);
    // A view of no scale would give points of infinite size.
    if (!canvas || !(zoom != 0.0) || !std::isfinite(zoom))
        return;
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(0xFFFF0000);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(float(5.0 / zoom));
    InputManager in(getNodeAttribute("polyMesh"), nullptr, true);
    const SkMatrix m = renderTransform();
    const PointData points = readPoints(in);
    std::vector<SkPoint> mapped;
    mapped.reserve(points.positions.size());
    for (const num2<double>& p : points.positions)
        mapped.push_back(m.mapXY(float(p.x), float(p.y)));
    canvas->drawPoints(SkCanvas::kPoints_PointMode, mapped.size(), mapped.data(), paint);
}
