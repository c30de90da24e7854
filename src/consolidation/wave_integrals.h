#pragma once

// Integrals of a wave phi(x) = A cos(beta x) + B sin(beta x) over [0, L], the pieces of a layered
// soil's modes: A and B are phi and phi'/beta at the piece's start. Written in forms that keep
// their digits when beta L is small (a thin piece or a slow mode), where the textbook forms
// cancel.
namespace veldor::consolidation {

// The state (phi, phi'/beta) of a wave, carried to another point.
struct WaveState {
  double value;
  double slope;  // phi'/beta
};

// The state at beta x = angle from the state at 0.
WaveState advance(WaveState state, double angle);

// The trigonometry of a piece of length L of a wave of number beta (x = beta L), which every
// piece of that length shares.
struct WavePiece {
  double beta;
  double length;
  double cosine;          // cos x
  double sine;            // sin x
  double halfSine;        // sin(x/2)
  double sineLessCosine;  // (sin x - x cos x)/x^2
};
WavePiece wavePiece(double beta, double length);

// The state at the piece's end from the state at its start.
WaveState advance(WaveState state, const WavePiece& piece);
// The integral of phi over the piece, and of phi times (s/L) with s from the piece's start.
double waveIntegral(WaveState state, const WavePiece& piece);
double risingWaveIntegral(WaveState state, const WavePiece& piece);

// The integral of phi over [0, L].
double waveIntegral(WaveState state, double beta, double length);

// The integral of (u + q x) phi over [0, L]: a linear initial excess times a mode.
double linearWaveIntegral(WaveState state, double beta, double length, double start, double slope);

// The integral of phi^2 over [0, L].
double squaredWaveIntegral(WaveState state, double beta, double length);

}  // namespace veldor::consolidation
