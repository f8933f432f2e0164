/*
 * Simulates and emits particles from one clock and one seeded generator. Each Advance first ages
 * and moves the living particles, then emits for the elapsed slice, so new ones start at age 0 and
 * first move in the next step. A one-shot system stops playing once its cycle is over and its last
 * particle is gone. Random numbers are drawn in a fixed order per particle, so adding or
 * reordering draws changes every seeded run.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr std::uint32_t kDefaultSeed = 0x2545F491u;
// These lower bounds keep the divisions by cycle length and by lifetime away from zero.
constexpr double kShortestCycle = 1.0e-3;
constexpr float kShortestLifetime = 1.0e-3f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
} // namespace

ParticleSystem::ParticleSystem() : AnimationBehaviour(AnimationGroup::Particles), _random(kDefaultSeed) {}

void ParticleSystem::SetStartColor(Color color) {
    _startColorA = color;
    _startColorB = color;
}

void ParticleSystem::SetStartColorRange(Color a, Color b) {
    _startColorA = a;
    _startColorB = b;
}

void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _time = 0.0;
    _rateCarry = 0.0;
    // A negative limit counts as 0; cast directly to an unsigned size it would become huge.
    _particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    _random.seed(seed);
}

bool ParticleSystem::isEmitting() const {
    return _playing && (loop || _time < CycleLength());
}

double ParticleSystem::CycleLength() const {
    return std::max(static_cast<double>(duration), kShortestCycle);
}

// Subtracting the generator's minimum before dividing by the span maps its range onto 0 to 1, both
// ends included.
float ParticleSystem::Random01() {
    const auto span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(static_cast<double>(_random() - std::minstd_rand::min()) / span);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSpace::World) {
        return particle.position;
    }
    // Only x and y go through the transform; z is a plain offset from the transform's depth.
    const Vector2 world = transform()->TransformPoint(particle.position.xy());
    return {world.x, world.y, transform()->position().z + particle.position.z};
}

void ParticleSystem::Advance(float deltaTime) {
    Simulate(deltaTime);
    if (isEmitting()) {
        const double from = _time;
        _time += deltaTime;
        EmitFor(from, _time);
    }
    if (_playing && !isEmitting() && _particles.empty()) {
        _playing = false; // a finished one-shot system can be played again
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    const Color lifeStart = colorOverLifetimeStart;
    const Color lifeEnd = colorOverLifetimeEnd;
    for (Particle& particle : _particles) {
        particle.age += deltaTime;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        particle.velocity.y -= gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        // Computed from the start values each time, so the tint and scale do not compound. Start
        // size 8 with an end multiplier of 0.5 gives 6 at half life.
        particle.color = particle.startColor * Color::Lerp(lifeStart, lifeEnd, life);
        particle.size = particle.startSize * (1.0f + (endSizeMultiplier - 1.0f) * life);
    }
    // Survivors keep their order, which keeps the list oldest first.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitFor(double from, double to) {
    const double cycle = CycleLength();
    const double end = loop ? to : std::min(to, cycle);
    if (end <= from) {
        return;
    }
    // Bursts fire at each cycle start inside [from, end).
    const double firstCycle = std::ceil(from / cycle);
    // With a cycle of 1, a slice from 0.9 to 2.1 gives first 1 and last 2, so two bursts. A slice
    // from 0.5 to 1 gives none; the burst at 1 belongs to the next slice.
    const double lastCycle = std::ceil(end / cycle) - 1.0;
    const double cycles = std::max(0.0, lastCycle - firstCycle + 1.0);
    const double cap = std::max(0, maxParticles);
    Emit(static_cast<int>(std::min(cycles * std::max(0, burstCount), cap)));
    // At 10 per second a slice of 0.125 s adds 1.25: one particle is emitted and 0.25 is carried
    // over. Whole particles above the cap are dropped, not owed.
    _rateCarry += std::max(0.0f, rateOverTime) * (end - from);
    const double whole = std::floor(_rateCarry);
    _rateCarry -= whole;
    Emit(static_cast<int>(std::min(whole, cap)));
}

void ParticleSystem::Emit(int count) {
    // Zero or negative when the system is full or the limit was lowered; the loop then does
    // nothing.
    count = std::min(count, maxParticles - particleCount());
    const bool world = simulationSpace == ParticleSpace::World;
    const Vector3 origin = world ? transform()->position() : Vector3{};
    // World particles take the rotation at birth. Local ones get it later in WorldPosition, so
    // adding it here would turn them twice.
    const float turn = world ? transform()->rotation() : 0.0f;
    for (int i = 0; i < count; ++i) {
        Particle particle;
        // Centred on the direction: 90 with a spread of 40 gives 70 to 110 degrees.
        const float angle = (direction + turn + (Random01() - 0.5f) * spread) * kDegrees;
        const float speed = startSpeed.Lerp(Random01());
        particle.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        particle.position = origin;
        if (shapeRadius > 0.0f) {
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area.
            const float radius = shapeRadius * std::sqrt(Random01());
            const float around = Random01() * 2.0f * std::numbers::pi_v<float>;
            particle.position += Vector3{std::cos(around) * radius, std::sin(around) * radius, 0.0f};
        }
        particle.lifetime = std::max(startLifetime.Lerp(Random01()), kShortestLifetime);
        particle.startSize = startSize.Lerp(Random01());
        particle.size = particle.startSize;
        particle.startColor = Color::Lerp(_startColorA, _startColorB, Random01());
        particle.color = particle.startColor * colorOverLifetimeStart;
        _particles.push_back(particle);
    }
}

void ParticleSystem::OnStartAnimating() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnStopAnimating() {
    Stop();
    Clear();
}

} // namespace eng
