// Particle emission: determinism by seed, emission time, the cap, radial motion and configuration parsing.
#include "engine/anim/Juggler.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng;

const char* kGravity = R"(<Particles type="gravity" maxParticles="50" lifespan="0.5" lifespanVariance="0.4"
    emissionRate="80" blend="add">
  <SourceVariance x="10" y="4"/><Angle value="90" variance="45"/><Speed value="100" variance="50"/>
  <Gravity x="0" y="200"/><RadialAccel value="10" variance="5"/><TangentialAccel value="5" variance="5"/>
  <Size start="10" startVariance="4" end="2"/>
  <StartColor r="1" g="0.5" b="0" a="1"/><EndColor r="1" g="1" b="1" a="0"/>
</Particles>)";

// Builds a new generator and emitter on every call, so two runs share nothing but the
// configuration and the seed. The count is taken after each step, which makes the result a history
// and not just a final number.
std::vector<size_t> countsOver(const ParticleConfig& cfg, uint64_t seed, int frames) {
    Random r(seed);
    ParticleEmitter e(cfg, r);
    e.start();
    std::vector<size_t> counts;
    for (int i = 0; i < frames; ++i) {
        e.advance(1.0 / 60);
        counts.push_back(e.numParticles());
    }
    return counts;
}

TEST(ParticleEmitter, SameSeedGivesTheSameParticles) {
    const auto cfg = ParticleConfig::parse(kGravity);
    ASSERT_TRUE(cfg);
    // 120 frames are 2 s, long enough for many particles to be born and to die. Differences in
    // lifespan therefore show in the counts.
    const auto a = countsOver(*cfg, 7, 120), b = countsOver(*cfg, 7, 120), c = countsOver(*cfg, 8, 120);
    EXPECT_EQ(a, b);
    // Lifespans vary by seed, so another seed gives another history.
    EXPECT_NE(a, c);
    // And the same positions, not only the same count.
    Random r1(3), r2(3);
    // Each emitter gets its own generator. With a shared one, the steps taken in turn below would
    // split a single series of random numbers between them.
    ParticleEmitter e1(*cfg, r1), e2(*cfg, r2);
    e1.start();
    e2.start();
    for (int i = 0; i < 30; ++i) { e1.advance(1.0 / 60); e2.advance(1.0 / 60); }
    // Has to stop the test on failure, because the loop indexes both lists with the size of the
    // first.
    ASSERT_EQ(e1.numParticles(), e2.numParticles());
    for (size_t i = 0; i < e1.numParticles(); ++i) {
        EXPECT_EQ(e1.particles()[i].x, e2.particles()[i].x);
        EXPECT_EQ(e1.particles()[i].y, e2.particles()[i].y);
    }
}

TEST(ParticleEmitter, EmitsForItsDurationUnderTheCapAndThenDrains) {
    ParticleConfig cfg;
    cfg.maxParticles = 10;
    cfg.lifespan = 1;
    cfg.emissionRate = 60;   // one per 1/60 s step
    Random r(1);
    ParticleEmitter e(cfg, r);
    e.start(0.1);   // six steps of emission
    // Six steps of 1/60 s use up the 0.1 s, with one birth in each, so emission has ended and the
    // total is 6. All six are still alive, since they live for 1 s.
    for (int i = 0; i < 6; ++i) e.advance(1.0 / 60);
    EXPECT_FALSE(e.emitting());
    EXPECT_EQ(e.totalEmitted(), 6u);
    e.start();   // until stop(): the cap holds
    // The 6 living particles plus 30 more births would make 36; the cap holds the number at 10.
    for (int i = 0; i < 30; ++i) e.advance(1.0 / 60);
    EXPECT_EQ(e.numParticles(), 10u);
    e.stop();
    // Plain stop() ends the births but lets living particles run out. One step more than their 1 s
    // life makes sure that the youngest is gone too.
    for (int i = 0; i < 61; ++i) e.advance(1.0 / 60);
    EXPECT_EQ(e.numParticles(), 0u);
    e.start();
    e.advance(1.0 / 60);
    // Passing true also removes the living particles at once, without waiting for their lifespan.
    e.stop(true);
    EXPECT_EQ(e.numParticles(), 0u);
}

TEST(ParticleEmitter, MotionFollowsTheConfiguration) {
    // Gravity emitter shooting straight up with no variance: after t seconds y = -v t + g t^2 / 2.
    ParticleConfig up;
    // A cap of one keeps a single particle to follow, and the rate of 1000 per second means that a
    // step of 0.001 s is enough to produce it.
    up.maxParticles = 1;
    up.lifespan = 10;
    up.emissionRate = 1000;
    up.angle = 90;
    up.speed = 100;
    up.gravityY = 50;
    Random r(1);
    ParticleEmitter e(up, r);
    // Moves the emitter off the origin: at an angle of 90 there is no sideways speed, so x must
    // stay at 5 throughout.
    e.emitterX = 5;
    e.start();
    e.advance(0.001);   // born
    e.stop();
    for (int i = 0; i < 100; ++i) e.advance(0.01);
    ASSERT_EQ(e.numParticles(), 1u);
    EXPECT_NEAR(e.particles()[0].x, 5, 1e-9);
    // The formula gives -100 + 25 = -75 after one second. The tolerance of 1 allows for motion
    // being added up in steps of 0.01 s and for the short birth step.
    EXPECT_NEAR(e.particles()[0].y, -100 * 1.0 + 25 * 1.0, 1.0);

    // Radial emitter: the distance goes from maxRadius to minRadius over the life.
    ParticleConfig rad;
    rad.type = ParticleConfig::Type::Radial;
    rad.maxParticles = 1;
    rad.lifespan = 2;
    rad.emissionRate = 1000;
    rad.maxRadius = 100;
    rad.minRadius = 20;
    rad.angle = 0;
    rad.rotatePerSecond = 90;
    ParticleEmitter re(rad, r);
    re.start();
    re.advance(0.001);
    re.stop();
    // One second is half of the 2 s life, so the radius is halfway from 100 to 20, which is 60. In
    // the same time the particle turns by 90 degrees.
    for (int i = 0; i < 100; ++i) re.advance(0.01);
    ASSERT_EQ(re.numParticles(), 1u);
    const auto& p = re.particles()[0];
    EXPECT_NEAR(std::hypot(p.x, p.y), 60, 0.5);
    EXPECT_LT(p.y, 0);   // turned counter-clockwise on screen: upwards
}

TEST(ParticleConfig, ParsesEveryFieldAndRejectsOtherDocuments) {
    const auto cfg = ParticleConfig::parse(kGravity);
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->maxParticles, 50);
    EXPECT_TRUE(cfg->additive);
    EXPECT_DOUBLE_EQ(cfg->gravityY, 200);
    EXPECT_DOUBLE_EQ(cfg->tangentialAccelVariance, 5);
    EXPECT_DOUBLE_EQ(cfg->startColor.g, 0.5);
    EXPECT_DOUBLE_EQ(cfg->endColor.a, 0);
    // Writing and parsing again must lose nothing, so the second XML is compared with the first. A
    // field that toXml left out altogether would not show up in this comparison.
    const auto again = ParticleConfig::parse(cfg->toXml());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toXml(), cfg->toXml());
    std::string err;
    // Well-formed XML with another root element is refused with a message, and text that is not
    // XML at all is refused as well.
    EXPECT_FALSE(ParticleConfig::parse("<TextureAtlas/>", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(ParticleConfig::parse("<<", &err));
}

// Numbers that are not finite keep their defaults; a rate far above what a frame can hold
// emits up to the cap and returns instead of looping on a step it cannot subtract.
TEST(ParticleEmitter, NonFiniteAndHugeRatesStayBounded) {
    const auto inf = ParticleConfig::parse(
        R"(<Particles maxParticles="20" lifespan="nan" emissionRate="inf"><Speed value="-inf"/></Particles>)");
    ASSERT_TRUE(inf);
    // The three values are the defaults, so an infinite rate ends up emitting nothing rather than
    // as much as possible.
    EXPECT_EQ(inf->emissionRate, 0);
    EXPECT_EQ(inf->lifespan, 1);
    EXPECT_EQ(inf->speed, 100);
    const auto huge = ParticleConfig::parse(R"(<Particles maxParticles="20" lifespan="2" emissionRate="1e300"/>)");
    ASSERT_TRUE(huge);
    Random r(3);
    ParticleEmitter e(*huge, r);
    e.start();
    // Each step is due about 1.7e298 particles. Taking 1 from a double of that size leaves it
    // unchanged, so a loop that counted down one by one would never end.
    for (int i = 0; i < 3; ++i) e.advance(1.0 / 60);
    EXPECT_EQ(e.numParticles(), 20u);
}

TEST(ParticleSystem, RunsOnTheAnimationClockAndDrawsOneQuadPerParticle) {
    Random r(5);
    auto ps = ParticleSystem::fromXml(kGravity, Texture(), &r);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->blendMode(), BlendMode::Add);
    EXPECT_EQ(ParticleSystem::fromXml("<x/>", Texture()), nullptr);
    Juggler j;
    // Added by reference together with the system's own lifetime, so the juggler does not keep it
    // alive and drops it after dispose().
    j.add(*ps, ps->lifetimeRef());
    ps->setStartColor({0, 1, 0, 1});
    ps->start(0.2);
    // Half of the 0.2 s of emission: at 80 per second about 8 particles are born, so there is
    // something to draw.
    for (int i = 0; i < 6; ++i) j.advanceTime(1.0 / 60);
    EXPECT_GT(ps->numParticles(), 0u);
    EXPECT_EQ(ps->startColor(), (ColorF{0, 1, 0, 1}));
    NullRenderer nr(100, 100);
    RenderSupport support(nr, Matrix::translation(50, 50));   // keep every particle on the output
    ps->render(support, 1.0);
    support.flush();
    // Ties the drawing to the simulation: a skipped or doubled particle would make the two counts
    // differ.
    EXPECT_EQ(support.quads(), static_cast<int>(ps->numParticles()));
    ps->dispose();
    j.advanceTime(1.0 / 60);
    EXPECT_EQ(j.size(), 0u);
}

TEST(GpuCheck, SoftwareRasterisersAreToldFromGpusByTheirOpenGlName) {
    // The fifth row is why the text LLVM alone must not decide: it appears both in the first
    // software name and in the name of a real GPU.
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},   // LLVM, yet a GPU
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(GpuCheck, SoftwareDriversAreToldApart) {
    EXPECT_TRUE(isSoftwareDriver("Software"));
    EXPECT_TRUE(isSoftwareDriver("SDL software renderer"));
    EXPECT_FALSE(isSoftwareDriver("opengles2"));
    NullRenderer nr(10, 10);
    // Has to come before setActiveRenderer, since it checks the answer while there is no renderer
    // to ask.
    EXPECT_FALSE(hardwareRendering());   // no renderer made yet: no effects
    setActiveRenderer(&nr);
    // Changes the reported description of the same renderer. The capitals differ from the string
    // tested above, and it still counts as software.
    Renderer::setDriverDescriptionOverride("SDL Software Renderer");
    EXPECT_FALSE(hardwareRendering());
    Renderer::setDriverDescriptionOverride("Fake GPU 1.0");
    // Asks both forms, the one given a renderer and the one using the active renderer; they have
    // to agree.
    EXPECT_TRUE(hardwareRendering(nr));
    EXPECT_TRUE(hardwareRendering());
    Renderer::setDriverDescriptionOverride("");
    // The active renderer is shared by the whole program and here points at a local object, so it
    // is cleared before that object goes out of scope.
    setActiveRenderer(nullptr);
}

} // namespace
