#pragma once

#include "engine/animation/AnimationBehaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>
#include <random>
#include <vector>

namespace eng {

/// A value drawn uniformly between two bounds (equal bounds = a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    /// A constant.
    constexpr FloatRange(float value) : min(value), max(value) {} // NOLINT: a constant reads as a range
    /// Uniform between `low` and `high`.
    constexpr FloatRange(float low, float high) : min(low), max(high) {}
    /// The value at `t` (0..1) between the bounds.
    [[nodiscard]] constexpr float Lerp(float t) const { return min + (max - min) * t; }
};

/// Where particles live once emitted: relative to the system's transform (they follow it), or in the
/// world (they stay where they were emitted).
enum class ParticleSpace { Local, World };

/// One live particle. Position and velocity are in the system's simulation space (local: the system's
/// own coordinates, before its transform; world: design units).
struct Particle {
    Vector3 position;
    Vector3 velocity; // units per second
    float age = 0.0f; // seconds since emitted
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f; // design units across
    Color startColor;
    Color color; // start colour times the colour over life at its age
};

/// A 2-D particle emitter, simulation only: a renderer draws `particles()` with `sprite` (null = plain
/// squares). Emits a burst at the start of each cycle and/or a steady rate for `duration` seconds (again
/// and again when looping); each particle flies from a point or small disc in a cone, falls with
/// gravity, fades through the colour over life and dies after its lifetime. Its random numbers come from
/// its own seeded generator, so a run repeats exactly.
class ParticleSystem final : public AnimationBehaviour {
public:
    /// A looping emitter with the default seed.
    ParticleSystem();

    /// Seconds of one emission cycle.
    float duration = 1.0f;
    /// Starts a new cycle after each one ends (until stopped).
    bool loop = true;
    /// Plays from the start whenever the component becomes live.
    bool playOnAwake = true;
    /// Particles emitted at the start of each cycle.
    int burstCount = 0;
    /// Particles per second during a cycle.
    float rateOverTime = 10.0f;
    /// Emission pauses while this many particles live.
    int maxParticles = 1000;

    FloatRange startLifetime{1.0f}; // seconds
    FloatRange startSpeed{100.0f};  // units per second
    FloatRange startSize{8.0f};     // units
    /// Size at the end of life as a share of the start size (lerped over the life).
    float endSizeMultiplier = 1.0f;
    /// Emission direction in degrees (0 = +x, 90 = up), turned with the transform's rotation.
    float direction = 90.0f;
    /// Full width of the emission cone in degrees (360 = every way).
    float spread = 0.0f;
    /// Radius of the disc particles start in (0 = the transform's position).
    float shapeRadius = 0.0f;
    /// Units per second squared, pulling towards -y.
    float gravity = 0.0f;
    /// Whether particles follow the transform after they are emitted.
    ParticleSpace simulationSpace = ParticleSpace::Local;

    /// Multiplies the start colour, lerped from `colorOverLifetimeStart` at birth to `…End` at death
    /// (an alpha of 0 at the end fades particles out).
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();

    /// Drawn per particle; shared with the renderer.
    SpritePtr sprite;

    /// One start colour for every particle.
    void SetStartColor(Color color);
    /// Each particle's start colour drawn on the line between two colours.
    void SetStartColorRange(Color a, Color b);
    /// The two ends of the start colour line (equal for one colour).
    [[nodiscard]] Color startColorMin() const { return _startColorA; }
    [[nodiscard]] Color startColorMax() const { return _startColorB; }

    /// Starts emitting from the start of a cycle; nothing when already playing. Live particles remain.
    void Play();
    /// Stops emitting; live particles play out.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Restarts the random sequence.
    void SetRandomSeed(std::uint32_t seed);

    /// Playing and still inside its cycles (a stopped or finished system is not emitting).
    [[nodiscard]] bool isEmitting() const;
    /// Between Play and Stop, or until a one-shot system has emitted and lost its last particle.
    [[nodiscard]] bool isPlaying() const { return _playing; }
    /// Emitting, or any particle still alive.
    [[nodiscard]] bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    /// Seconds since Play.
    [[nodiscard]] double time() const { return _time; }
    /// The live particles, oldest first.
    [[nodiscard]] const std::vector<Particle>& particles() const { return _particles; }
    /// Number of live particles.
    [[nodiscard]] int particleCount() const { return static_cast<int>(_particles.size()); }
    /// A particle's position in the world, whatever the simulation space.
    [[nodiscard]] Vector3 WorldPosition(const Particle& particle) const;

protected:
    void Advance(float deltaTime) override;
    void OnStartAnimating() override;
    void OnStopAnimating() override;

private:
    [[nodiscard]] float Random01();
    [[nodiscard]] double CycleLength() const;
    void Simulate(float deltaTime);
    void EmitFor(double from, double to);
    void Emit(int count);

    Color _startColorA = Color::White();
    Color _startColorB = Color::White();
    std::minstd_rand _random;
    std::vector<Particle> _particles;
    double _time = 0.0;
    double _rateCarry = 0.0; // fraction of a particle owed by the steady rate
    bool _playing = false;
};

} // namespace eng
