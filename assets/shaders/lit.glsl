// Surfaces lit per pixel by the lights of their screen tile (a light grid built each frame),
// the directional lights, ambient light and exponential fog; one spot light may cast a shadow.
// Objects of a batch come in as instances, each with its own model matrix.
// Drawn to the screen, the colour leaves tone mapped and gamma encoded, with the vignette and
// grain, so no float target and no full-screen pass are needed; into a render texture it stays
// linear (the screen tone maps it where it is shown). uBackground draws one triangle at the far
// plane in the background colour, so the empty sky gets the same finish; it skips the lighting,
// which a software rasteriser does for a branch that every pixel of the draw takes alike.
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;

uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform int uBackground;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
invariant gl_Position;  // the depth pre-pass computes the same

void main() {
  if (uBackground != 0) {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vWorld = vec3(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.99999, 1.0);  // behind everything drawn
    return;
  }
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The cofactor matrix: the inverse transpose up to a scale, which the normalize removes.
  mat3 m = mat3(aModel);
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cof * aNormal * sign(dot(m[0], cof[0]));
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProj * world;
}
#endif

#ifdef FRAGMENT
const int kMaxLights = 64;
const int kCellTexels = 4;  // a cluster's 16 bytes: the count of its lights, then their indices

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uMainTex;
uniform int uTextured;             // 0: plain colour, no sample
uniform sampler2D uLightGrid;      // per cluster: the count, then the light indices, four bytes a texel
uniform int uGridLights;           // lights in the grid this frame
uniform int uTilesY;               // rows of tiles per depth slice
uniform vec3 uCameraForward;
uniform vec3 uSlices;              // near, scale of log2(depth / near), last slice
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;               // linear
uniform vec3 uEmission;            // linear
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec4 uFog;                 // rgb colour, density (0: no fog)
uniform float uTileSize;           // pixels of the target per tile
uniform vec4 uLightPosRange[kMaxLights];   // xyz position, range
uniform vec4 uLightColorType[kMaxLights];  // rgb colour x intensity; w 1 point, 2 + cos of the inner half-angle spot
uniform vec4 uLightDirCone[kMaxLights];    // xyz direction, cos of the outer half-angle
uniform int uDirCount;
uniform vec4 uDirDirection[2];
uniform vec4 uDirColor[2];
uniform int uShadowLight;          // >= 0: the spot lit through the shadow map (not in the grid)
uniform vec4 uShadowPosRange;      // ... and its entries of the arrays above
uniform vec4 uShadowColorType;
uniform vec4 uShadowDirCone;
uniform mat4 uShadowMatrix;
uniform int uShadowSoft;
uniform float uShadowTexel;
uniform int uBackground;
uniform int uDisplay;              // 1: finish for the screen (tone map, gamma, vignette, grain)
uniform vec2 uTargetSize;          // pixels
uniform float uVignette;           // 0 off
uniform float uGrain;              // 0 off
uniform float uTime;

vec3 Aces(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec4 Finish(vec3 c, float alpha) {
  if (uDisplay == 0) return vec4(c, alpha);
  c = pow(Aces(c), vec3(1.0 / 2.2));
  if (uVignette > 0.0) {
    vec2 d = gl_FragCoord.xy / uTargetSize - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
  }
  if (uGrain > 0.0) {
    // An integer hash of the pixel and the frame: a sine-based one costs a range reduction.
    uvec2 q = uvec2(gl_FragCoord.xy);
    uint h = q.x * 1664525u + q.y * 1013904223u + uint(uTime * 60.0) * 2654435761u;
    h ^= h >> 15u;
    h *= 2246822519u;
    h ^= h >> 13u;
    c += (float(h & 1023u) / 1023.0 - 0.5) * uGrain;
  }
  return vec4(c, alpha);
}

float Shadow(vec3 world, vec3 n, vec3 l) {
  vec4 p = uShadowMatrix * vec4(world + n * 0.02, 1.0);
  if (p.w <= 0.0) return 1.0;
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
  float bias = 0.0008 + 0.002 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
  s.z -= bias;
  // Hard: one filtered tap. Soft: four filtered taps a texel and a quarter apart (each already
  // blends 2 x 2 texels), split between neighbouring pixels in a checker: each pixel pays for
  // two, and the eye (and the grain drawn with it) blends the pairs into the four-tap edge. The
  // taps are a loop of uniform length: a branch would run both kinds.
  float o = uShadowTexel * 1.25;
  vec2 a = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) < 0.5 ? vec2(o, o) : vec2(o, -o);
  int taps = uShadowSoft != 0 ? 2 : 1;
  float sum = 0.0;
  for (int i = 0; i < taps; ++i) {
    vec2 offset = taps == 1 ? vec2(0.0) : (i == 0 ? a : -a);
    sum += texture(uShadowMap, vec3(s.xy + offset, s.z));
  }
  return sum / float(taps);
}

vec3 Shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance) {
  float ndl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float s = max(dot(n, h), 0.0);  // to the 32nd power by squaring: pow costs a log and an exp
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  float specular = s * 0.15;
  return (albedo * ndl + vec3(specular) * ndl) * radiance;
}

// Fall-off with distance, reaching 0 at the light's range.
float RangeAttenuation(float len, float range) {
  float x = len / range;
  float att = clamp(1.0 - x * x, 0.0, 1.0);
  return att * att / (1.0 + len * len * 0.25);
}

// Ambient, directional and the cluster's lights, emission and fog, in linear colour.
vec3 lit(vec4 base) {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);
  vec3 color = base.rgb * uAmbient;
  for (int i = 0; i < uDirCount; ++i)
    color += Shade(base.rgb, n, v, -uDirDirection[i].xyz, uDirColor[i].rgb);

  ivec2 tile = ivec2(gl_FragCoord.xy / uTileSize);
  float depth = dot(vWorld - uCameraPos, uCameraForward);
  int slice = depth < uSlices.x ? 0 : min(1 + int(floor(log2(depth / uSlices.x) * uSlices.y)), int(uSlices.z));
  ivec2 cell = ivec2(tile.x * kCellTexels, slice * uTilesY + tile.y);
  // The shadow light, from uniforms: its cone and shadow taps cost what they cost once a pixel.
  if (uShadowLight >= 0) {
    vec3 d = uShadowPosRange.xyz - vWorld;
    float len = length(d);
    vec3 l = d / max(len, 1e-4);
    float att = RangeAttenuation(len, uShadowPosRange.w) *
                smoothstep(uShadowDirCone.w, uShadowColorType.w - 2.0, dot(-l, uShadowDirCone.xyz));
    if (len < uShadowPosRange.w && dot(-l, uShadowDirCone.xyz) > uShadowDirCone.w) att *= Shadow(vWorld, n, l);
    color += Shade(base.rgb, n, v, l, uShadowColorType.rgb * att);
  }
  // The cluster's lights.
  if (uGridLights > 0) {
    vec4 four = texelFetch(uLightGrid, cell, 0) * 255.0 + 0.5;
    int count = int(four.x);
    for (int k = 1; k <= count; ++k) {
      if ((k & 3) == 0) four = texelFetch(uLightGrid, cell + ivec2(k >> 2, 0), 0) * 255.0 + 0.5;
      int index = int(four[k & 3]);
      vec4 pr = uLightPosRange[index];
      vec3 d = pr.xyz - vWorld;
      float len = length(d);
      if (len >= pr.w) continue;
      vec3 l = d / max(len, 1e-4);
      float att = RangeAttenuation(len, pr.w);
      vec4 ct = uLightColorType[index];
      if (ct.w > 1.5) {
        vec4 dc = uLightDirCone[index];
        att *= smoothstep(dc.w, ct.w - 2.0, dot(-l, dc.xyz));
      }
      if (att <= 0.0) continue;
      color += Shade(base.rgb, n, v, l, ct.rgb * att);
    }
  }
  color += uEmission;
  if (uFog.w > 0.0) color = mix(uFog.rgb, color, exp(-uFog.w * dist));
  return color;
}

// A software rasteriser runs both sides of a branch that pixels of a group take differently, so
// the surfaces have one way through (unlit ones only pick other inputs); the background's branch
// is the same for the whole draw, so it is skipped.
void main() {
  if (uBackground != 0) {
    fragColor = Finish(uColor.rgb, 1.0);
    return;
  }
  vec4 base = uTextured != 0 ? texture(uMainTex, vUv) * uColor : uColor;
  vec3 color = lit(base);
  if (uUnlit != 0) color = base.rgb + uEmission;
  fragColor = Finish(color, base.a);
}
#endif
