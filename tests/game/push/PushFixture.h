#pragma once
// A pushing contest on a bare stage, on the race's fixture: the contest skeletons of the
// generated content, the recording host, one seeded random source and the fixed-step clock.
#include <memory>
#include <vector>

#include "../race/RaceFixture.h"
#include "contest/ContestSlam.h"
#include "contest/obj/SlamItem.h"
#include "contest/obj/ContestBarObj.h"
#include "contest/obj/SlamVuvidu.h"
#include "objects/NumObj.h"

namespace pushtest {

using racetest::animal;

class PushFixture : public racetest::RaceFixture {
protected:
    ~PushFixture() override {
        if (slam && !slam->destroyed()) slam->destroy();
    }

    vn::ContestSlam& makeSlam(uint64_t seed) {
        rnd.reseed(seed);
        vn::ContestSlam::Options o;
        o.random = &rnd;
        slam = stage.addChild(std::make_unique<vn::ContestSlam>(&host, o));
        slam->setLogger([this](const vn::ContestSlam::LogEntry& e) { events.push_back(e); });
        return *slam;
    }
    void dropSlam() {
        if (slam && !slam->destroyed()) slam->destroy();
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        slam = nullptr;
    }
    vn::SlamVuvidu& pusher(int i) const { return *slam->pusher(i); }
    // The pusher stands still at an arena point.
    static void place(vn::SlamVuvidu& p, double x, double y) {
        p.setPosition(x, y);
        p.setVx(0);
        p.setVy(0);
    }
    int64_t loggedPoints() const {
        int64_t sum = 0;
        for (const auto& e : events) sum += e.points;
        return sum;
    }
    int count(vn::ContestSlam::Event kind) const {
        int n = 0;
        for (const auto& e : events) n += e.event == kind ? 1 : 0;
        return n;
    }

    vn::ContestSlam* slam = nullptr;
    std::vector<vn::ContestSlam::LogEntry> events;
};

} // namespace pushtest
