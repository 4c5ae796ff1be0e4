#pragma once
// What a pool of PoolManager holds.
namespace ts {

enum class PooledType { EBullet = 0 };

}  // namespace ts
