// PIN key derivation (PBKDF2-HMAC-SHA-256, 210,000 iterations), the one slow
// step of unlocking. bench/security.sh compares it with Python's hashlib.
// Beside it, opening a key file's slot at the standard Argon2id cost, the
// derivation an encrypted world's opening pays.
//
//   bench_security --print-key PIN SALT_HEX   prints the derived key and exits
//   bench_security [benchmark options]         runs the benchmark
#include "core/app_security.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

using namespace Qt::StringLiterals;

namespace {

const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

void derivePin(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(flirtdex::AppSecurity::deriveNow(u"1234"_s, salt));
}
// One derivation per repetition: bench/security.sh takes the fastest of many.
BENCHMARK(derivePin)->Unit(benchmark::kMillisecond)->Iterations(1);

void unlockKeyFile(benchmark::State& state)
{
    using namespace flirtdex::crypto;
    const SecretKey key = SecretKey::random();
    const KeyFile file = KeyFile::create(key, u"1234"_s, recoverycode::generate());
    for (auto _ : state) {
        std::optional<SecretKey> opened = file.unlock(Slot::Secret, u"1234"_s);
        if (!opened || !opened->sameAs(key))
            state.SkipWithError("the slot did not open");
    }
}
BENCHMARK(unlockKeyFile)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--print-key") == 0) {
        std::cout << flirtdex::AppSecurity::deriveNow(QString::fromUtf8(argv[2]), QByteArray::fromHex(argv[3])).toStdString()
                  << '\n';
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
