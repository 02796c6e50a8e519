// Surfaces lit per pixel by the lights of their screen tile (a light grid built each frame),
// the directional lights, ambient light and exponential fog; one spot light may cast a shadow.
// Objects of a batch come in as instances, each with its own model matrix.
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;

uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // scale xy, offset zw

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProj * world;
}
#endif

#ifdef FRAGMENT
const int kMaxLights = 64;
const int kPerTile = 16;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uMainTex;
uniform sampler2D uLightGrid;      // per tile: kPerTile light indices as bytes, 255 ends the list
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;               // linear
uniform vec3 uEmission;            // linear
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec4 uFog;                 // rgb colour, density (0: no fog)
uniform float uTileSize;           // pixels of the target per tile
uniform vec4 uLightPosRange[kMaxLights];   // xyz position, range
uniform vec4 uLightColorType[kMaxLights];  // rgb colour x intensity, type (1 point, 2 spot)
uniform vec4 uLightDirCone[kMaxLights];    // xyz direction, cos of the outer half-angle
uniform vec4 uLightCone2[kMaxLights];      // cos of the inner half-angle
uniform int uDirCount;
uniform vec4 uDirDirection[2];
uniform vec4 uDirColor[2];
uniform int uShadowLight;          // index lit through the shadow map, -1 for none
uniform mat4 uShadowMatrix;
uniform int uShadowSoft;
uniform float uShadowTexel;

float Shadow(vec3 world, vec3 n, vec3 l) {
  vec4 p = uShadowMatrix * vec4(world + n * 0.02, 1.0);
  if (p.w <= 0.0) return 1.0;
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
  float bias = 0.0008 + 0.002 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
  s.z -= bias;
  if (uShadowSoft == 0) return texture(uShadowMap, s);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(s.xy + vec2(x, y) * uShadowTexel * 1.5, s.z));
  return sum / 9.0;
}

vec3 Shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance) {
  float ndl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.15;
  return (albedo * ndl + vec3(specular) * ndl) * radiance;
}

void main() {
  vec4 tex = texture(uMainTex, vUv);
  vec4 base = tex * uColor;
  if (uUnlit != 0) {
    fragColor = vec4(base.rgb + uEmission, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);
  vec3 color = base.rgb * uAmbient;
  for (int i = 0; i < uDirCount; ++i)
    color += Shade(base.rgb, n, v, -uDirDirection[i].xyz, uDirColor[i].rgb);

  ivec2 tile = ivec2(gl_FragCoord.xy / uTileSize);
  for (int k = 0; k < kPerTile; ++k) {
    int index = int(texelFetch(uLightGrid, ivec2(tile.x * kPerTile + k, tile.y), 0).r * 255.0 + 0.5);
    if (index >= 255) break;
    vec4 pr = uLightPosRange[index];
    vec3 d = pr.xyz - vWorld;
    float len = length(d);
    if (len >= pr.w) continue;
    vec3 l = d / max(len, 1e-4);
    float x = len / pr.w;
    float att = clamp(1.0 - x * x, 0.0, 1.0);
    att = att * att / (1.0 + len * len * 0.25);
    vec4 ct = uLightColorType[index];
    if (ct.w > 1.5) {
      vec4 dc = uLightDirCone[index];
      float cd = dot(-l, dc.xyz);
      att *= smoothstep(dc.w, uLightCone2[index].x, cd);
    }
    if (att <= 0.0) continue;
    if (index == uShadowLight) att *= Shadow(vWorld, n, l);
    color += Shade(base.rgb, n, v, l, ct.rgb * att);
  }
  color += uEmission;
  if (uFog.w > 0.0) color = mix(uFog.rgb, color, exp(-uFog.w * dist));
  fragColor = vec4(color, base.a);
}
#endif
